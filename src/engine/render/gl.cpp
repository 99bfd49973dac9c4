/*
 * Makes and deletes GL objects and builds shader programs from source. The Make functions wrap new
 * names in owning handles, while shader names stay bare, so Compile and LinkProgram delete them by
 * hand on every path. All of it needs a current GL context.
 */
#include "engine/render/gl.h"

#include <stdexcept>

namespace ombrel::render::gl {

// These wrappers give Handle one signature to take as its template argument; most GL delete calls
// want a count and an array instead.
void DeleteBuffer(GLuint name) {
    glDeleteBuffers(1, &name);
}
void DeleteVertexArray(GLuint name) {
    glDeleteVertexArrays(1, &name);
}
void DeleteTexture(GLuint name) {
    glDeleteTextures(1, &name);
}
void DeleteFramebuffer(GLuint name) {
    glDeleteFramebuffers(1, &name);
}
void DeleteRenderbuffer(GLuint name) {
    glDeleteRenderbuffers(1, &name);
}
void DeleteProgram(GLuint name) {
    glDeleteProgram(name);
}

Buffer MakeBuffer() {
    GLuint name = 0;
    glGenBuffers(1, &name);
    return Buffer(name);
}

VertexArray MakeVertexArray() {
    GLuint name = 0;
    glGenVertexArrays(1, &name);
    return VertexArray(name);
}

Texture MakeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    return Texture(name);
}

namespace {

GLuint Compile(std::string_view what, GLenum stage, std::string_view source) {
    const GLuint shader = glCreateShader(stage);
    const char* text = source.data();
    const auto length = static_cast<GLint>(source.size());
    // The length is passed because a string_view need not end in a zero byte.
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // A longer log is cut to fit, with its terminating zero.
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string(what) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
                                 " shader does not compile: " + log);
    }
    return shader;
}

}  // namespace

ProgramHandle LinkProgram(std::string_view what, std::string_view vertexSource,
                          std::string_view fragmentSource) {
    const GLuint vertex = Compile(what, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = 0;
    try {
        fragment = Compile(what, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        // No handle owns the vertex shader, so it must go before the exception leaves.
        glDeleteShader(vertex);
        throw;
    }
    // Held in a handle from here on, so the throw below also deletes the program.
    ProgramHandle program(glCreateProgram());
    glAttachShader(program.Get(), vertex);
    glAttachShader(program.Get(), fragment);
    glLinkProgram(program.Get());
    // GL only marks an attached shader for deletion and frees it once the program lets go of it.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program.Get(), GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        char log[2048] = {};
        glGetProgramInfoLog(program.Get(), sizeof log, nullptr, log);
        throw std::runtime_error(std::string(what) + " program does not link: " + log);
    }
    return program;
}

}  // namespace ombrel::render::gl
