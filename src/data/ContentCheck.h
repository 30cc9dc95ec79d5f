#pragma once
// The one check a content document from outside passes before the game trusts it: the content update
// runs it before a download replaces the stored copy, and every reader runs it before it prefers the
// stored copy over the built-in one. A copy that fails is never used.
#include <cstddef>
#include <optional>
#include <string>

namespace game::data {

class ContentCheck {
public:
    /// A longer document is not taken.
    static constexpr std::size_t kMaxBytes = 1u << 20;

    /// The version of a downloaded document (the decimal integer text of the document element's first
    /// child, 0 or more), or nothing when it is longer than `maxBytes`, not XML, not a content document
    /// or has no such version; `why` then says which.
    static std::optional<int> Version(const std::string& text, std::size_t maxBytes, std::string& why);

    /// Empty when `text` is a usable downloaded copy of the document `name`: it has a version, and
    /// for the documents the game reads (level tables of both series, player levels, daily tasks,
    /// achievements) every number parses and lies within sane bounds. Otherwise the first problem.
    static std::string Problem(const std::string& name, const std::string& text, std::size_t maxBytes = kMaxBytes);
};

}  // namespace game::data
