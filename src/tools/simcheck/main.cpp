// Prints "name checksum" for every registered workload, in name order; with names as arguments,
// runs only those. Exits with 2 for an unknown name.

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "core/log.h"
#include "workload.h"

namespace ombrel::simcheck {

namespace {
const Workload* running = nullptr;

void Print(const std::string& name, std::uint64_t checksum) {
    std::printf("%s %016llx\n", name.c_str(), static_cast<unsigned long long>(checksum));
}
}  // namespace

std::vector<Workload>& Workloads() {
    static std::vector<Workload> all;
    return all;
}

void Checkpoint(const std::string& label, std::uint64_t checksum) {
    Print(running->Name + "@" + label, checksum);
}

}  // namespace ombrel::simcheck

int main(int argc, char** argv) {
    using ombrel::simcheck::Workload;
    // The output is compared line by line between builds; the battles' running commentary is not.
    ombrel::log::SetMinimumLevel(ombrel::log::Level::Warning);
    std::vector<Workload>& all = ombrel::simcheck::Workloads();
    std::sort(all.begin(), all.end(), [](const Workload& a, const Workload& b) { return a.Name < b.Name; });
    const std::vector<std::string_view> wanted(argv + 1, argv + argc);
    for (const std::string_view name : wanted) {
        if (std::none_of(all.begin(), all.end(), [&](const Workload& w) { return w.Name == name; })) {
            std::fprintf(stderr, "no workload '%.*s'\n", static_cast<int>(name.size()), name.data());
            return 2;
        }
    }
    for (const Workload& workload : all) {
        if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), workload.Name) == wanted.end())
            continue;
        ombrel::simcheck::running = &workload;
        ombrel::simcheck::Print(workload.Name, workload.Run());
    }
    return 0;
}
