/*
 * Gives recorders configured from fields one process-wide journal, whose entries stay from test to
 * test until cleared.
 */
#include "engine_test_support.h"

#include "engine/scene/fields.h"

namespace ombrel::engine::testing {

std::vector<std::string>& FileJournal() {
    static std::vector<std::string> journal;
    return journal;
}

void Recorder::Configure(const Fields& fields) {
    journal_ = &FileJournal();
    name_ = fields.Text("label", "recorder");
}

}  // namespace ombrel::engine::testing
