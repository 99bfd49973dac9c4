#pragma once
// The OpenGL ES 3.0 entry points and small owning wrappers for GL objects. Include this rather
// than the system header so that every file sees the same declarations.

#include <GLES3/gl3.h>

#include <string>
#include <string_view>
#include <utility>

namespace ombrel::render::gl {

// Owns one GL name and deletes it with the matching call. Moving passes the name on.
template <void (*Delete)(GLuint)>
class Handle {
public:
    Handle() = default;
    explicit Handle(GLuint name) : name_(name) {}
    ~Handle() { Reset(); }
    Handle(Handle&& other) noexcept : name_(std::exchange(other.name_, 0)) {}
    Handle& operator=(Handle&& other) noexcept {
        if (this != &other) {
            Reset();
            name_ = std::exchange(other.name_, 0);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    GLuint Get() const { return name_; }
    explicit operator bool() const { return name_ != 0; }
    void Reset() {
        if (name_ != 0) Delete(name_);
        name_ = 0;
    }

private:
    GLuint name_ = 0;
};

void DeleteBuffer(GLuint name);
void DeleteVertexArray(GLuint name);
void DeleteTexture(GLuint name);
void DeleteFramebuffer(GLuint name);
void DeleteRenderbuffer(GLuint name);
void DeleteProgram(GLuint name);

using Buffer = Handle<DeleteBuffer>;
using VertexArray = Handle<DeleteVertexArray>;
using Texture = Handle<DeleteTexture>;
using Framebuffer = Handle<DeleteFramebuffer>;
using Renderbuffer = Handle<DeleteRenderbuffer>;
using ProgramHandle = Handle<DeleteProgram>;

Buffer MakeBuffer();
VertexArray MakeVertexArray();
Texture MakeTexture();

// Compiles and links a vertex and fragment shader; throws std::runtime_error with the driver's
// log when either fails, naming `what` so the message says which program broke.
ProgramHandle LinkProgram(std::string_view what, std::string_view vertexSource,
                          std::string_view fragmentSource);

}  // namespace ombrel::render::gl
