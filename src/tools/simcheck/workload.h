#pragma once
// A deterministic workload: a name and a computation whose 64-bit checksum must come out the same
// on every processor and every build. A source file of the tool registers its workloads with
//     const simcheck::Registration kMine{"battle/recorded-match-1", [] { return ...; }};
// and they are run in name order. A long workload may also report checksums along the way with
// Checkpoint(), so that when two builds disagree the first differing line shows where it began.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ombrel::simcheck {

struct Workload {
    std::string Name;
    std::function<std::uint64_t()> Run;
};

std::vector<Workload>& Workloads();

// Prints "name@label checksum" for the workload that is running, before its final line.
void Checkpoint(const std::string& label, std::uint64_t checksum);

struct Registration {
    Registration(std::string name, std::function<std::uint64_t()> run) {
        Workloads().push_back({std::move(name), std::move(run)});
    }
};

}  // namespace ombrel::simcheck
