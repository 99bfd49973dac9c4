#pragma once
// Every operation of the backend client is one row of a table: its name (which is also its
// throttle key and the "from" of its error report), its event key, whether it is held back when
// repeated within 0.4 s, and whether its failure is fatal to the start-up. The operations then
// differ only in their attributes and in what a good reply does to the store.

#include <span>
#include <string_view>

namespace ombrel::backend {

struct RequestFamily {
    std::string_view operation;
    std::string_view eventKey;  // empty for calls that are no event (login, transfer addresses)
    bool throttled;
    // An error answer or an unreadable reply shows the critical pop-up: the version check and the
    // start-up downloads. A call lost with the line does not.
    bool critical;
    // The reply goes to the development log whole before it is read: the battle histories, the
    // replay TV, the tutorial result and the shop's purchases, for a developer to read back.
    bool logsReply = false;
};

// The row of an operation; an unknown name is a programming error (std::logic_error).
const RequestFamily& FindRequestFamily(std::string_view operation);

}  // namespace ombrel::backend
