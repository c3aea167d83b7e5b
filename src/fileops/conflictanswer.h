#pragma once

#include <cstdint>

// The answer state of a copy, move or delete run, shared by all its entries.
enum class ConflictAnswer : std::int32_t {
    Yes = 0,   // this one; ask again next time
    No = 1,    // not this one; ask again next time
    All = 2,   // this one and every later one without asking
    Cancel = 3 // not this one nor any later one; the run ends after the current entry
};

// Yes and No leave the next conflict to the user.
inline bool asksAgain(ConflictAnswer answer) {
    return answer == ConflictAnswer::Yes || answer == ConflictAnswer::No;
}
