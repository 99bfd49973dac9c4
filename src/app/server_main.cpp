// ombrel-server: the game's backend, rooms and relay on one port.

#include "core/log.h"
#include "server/game_server.h"

#include <CLI/CLI.hpp>

#include <iostream>

namespace {

// HOST:PORT, HOST alone, or :PORT; an IPv6 host goes in brackets.
bool ParseListen(const std::string& text, ombrel::server::ServerOptions& options) {
    std::string host = text;
    std::string port;
    // The last colon splits host from port unless a ']' comes after it, in which case the colon is
    // part of a bracketed IPv6 host. So [::1]:7420 gives [::1] and 7420, while [::1] alone is all
    // host.
    if (auto colon = text.rfind(':');
        colon != std::string::npos && text.find(']', colon) == std::string::npos) {
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
    }
    if (host.size() > 1 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    // An empty part leaves the default in options: :8000 changes only the port, localhost only the
    // host.
    if (!host.empty()) options.host = host;
    if (port.empty()) return true;
    try {
        std::size_t used = 0;
        int value = std::stoi(port, &used);
        // stoi stops at the first character it cannot use, so 80x reads as 80 with used at 2 of 3
        // and is refused here. Text with no number, or one too big for an int, throws instead and
        // is refused below.
        if (used != port.size() || value < 0 || value > 65535) return false;
        options.port = static_cast<std::uint16_t>(value);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{
        "The game server of Torvel Dravo Ombrel: accounts, start-up downloads, battles and replay files."};
    std::string listen = "127.0.0.1:7420";
    std::string dataDir = "server-data";
    std::string gameDir = std::string(OMBREL_ASSET_DIR) + "/game";
    std::string tlsCert;
    std::string tlsKey;
    bool sandboxStore = false;
    app.add_option("--listen", listen, "HOST:PORT to listen on (loopback unless told otherwise)")
        ->capture_default_str();
    app.add_option("--data-dir", dataDir, "folder of the server's database")->capture_default_str();
    app.add_option("--game-dir", gameDir, "folder of the game files")->capture_default_str();
    app.add_option("--tls-cert", tlsCert, "PEM certificate chain; serves TLS together with --tls-key");
    app.add_option("--tls-key", tlsKey, "PEM private key");
    app.add_flag("--sandbox-store", sandboxStore, "grant store purchases, which carry no real receipt");
    // The macro returns from main by itself for --help or a flag that does not read.
    CLI11_PARSE(app, argc, argv);

    ombrel::server::ServerOptions options;
    if (!ParseListen(listen, options)) {
        std::cerr << "ombrel-server: --listen wants HOST:PORT, not " << listen << "\n";
        return 2;
    }
    options.dataDir = dataDir;
    options.gameDir = gameDir;
    if (!tlsCert.empty()) options.tlsCert = tlsCert;
    if (!tlsKey.empty()) options.tlsKey = tlsKey;
    options.sandboxStore = sandboxStore;
    options.stopOnSignals = true;
    // Keeps log lines out of standard output, where the listening line goes.
    ombrel::log::SetSink([](ombrel::log::Level, std::string_view line) { std::cerr << line << "\n"; });
    try {
        ombrel::server::GameServer server(std::move(options));
        // The port comes from the server, not from the options. endl flushes the line before Run
        // begins, so a program reading the output through a pipe sees it without waiting.
        std::cout << "listening on " << server.Port() << std::endl;
        server.Run();
    } catch (const std::exception& e) {
        std::cerr << "ombrel-server: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
