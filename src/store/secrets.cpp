#include "store/secrets.h"

#include <algorithm>
#include <array>
#include <optional>

#include "base/text.h"

namespace zv::store {
namespace {

// These name a secret whatever stands in front of them, the others as whole words only: columns of
// tables end in them.
constexpr auto kPasswordEndings =
    std::to_array<std::string_view>({"password", "passwd", "pwd", "passphrase", "secret", "token",
                                     "credential", "credentials", "accesskey", "accountkey"});
constexpr auto kLoginNames = std::to_array<std::string_view>(
    {"uid", "user", "userid", "user id", "user_id", "username", "user name", "user_name", "login",
     "login id", "logon", "pass"});

bool IsWholeWordEnding(std::string_view name, std::string_view word) {
    if (!name.ends_with(word)) return false;
    const std::size_t start = name.size() - word.size();
    return start == 0 || !text::IsWordCharacter(name[start - 1]);
}

std::string_view TrimmedRight(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

/// Where the value that begins at `start` ends, its closing brace or quote included.
std::size_t EndOfValue(std::string_view text, std::size_t start) {
    const char opening = start < text.size() ? text[start] : '\0';
    const char closing = opening == '{' ? '}' : opening == '"' || opening == '\'' ? opening : '\0';
    if (closing != '\0') {
        std::size_t at = start + 1;
        for (; at < text.size(); at++) {
            if (text[at] != closing) continue;
            if (at + 1 < text.size() && text[at + 1] == closing) {
                at++;
            } else {
                return at + 1;
            }
        }
        return at;
    }
    return std::min(text.find_first_of(";\n", start), text.size());
}

/// The next value of a secret entry from `from` on: where it begins and where it ends.
std::optional<std::pair<std::size_t, std::size_t>> NextSecretValue(std::string_view text,
                                                                   std::size_t from) {
    for (std::size_t at = text.find('=', from); at != std::string_view::npos;
         at = text.find('=', at + 1)) {
        const std::size_t begin = text.find_last_of(";\n", at);
        const std::size_t nameStart =
            std::max(from, begin == std::string_view::npos ? 0 : begin + 1);
        if (!IsSecretName(text.substr(nameStart, at - nameStart))) continue;
        const std::size_t start = std::min(text.find_first_not_of(" \t", at + 1), text.size());
        return std::pair{start, EndOfValue(text, start)};
    }
    return std::nullopt;
}

void HideEntries(std::string& text) {
    for (std::size_t from = 0;;) {
        const auto found = NextSecretValue(text, from);
        if (!found) break;
        text.replace(found->first, found->second - found->first, kHidden);
        from = found->first + kHidden.size();
    }
}

/// "scheme://user:password@host": all up to the last "@" of the line.
void HideLogins(std::string& text) {
    constexpr std::string_view kMark = "://";
    for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at)) {
        at += kMark.size();
        const std::size_t line = std::min(text.find('\n', at), text.size());
        const std::size_t end = text.substr(0, line).rfind('@');
        if (end != std::string::npos && end >= at) text.replace(at, end - at, kHidden);
    }
}

void HideWords(std::string& text, const std::string& secret) {
    const std::string sought = text::ToLower(secret);
    std::string words = text::ToLower(text);
    for (std::size_t at = words.find(sought); at != std::string::npos;) {
        const std::size_t end = at + sought.size();
        const bool whole = (at == 0 || !text::IsWordCharacter(words[at - 1])) &&
                           (end == words.size() || !text::IsWordCharacter(words[end]));
        if (whole || secret.size() >= kUnmistakable) {
            text.replace(at, sought.size(), kHidden);
            words.replace(at, sought.size(), kHidden);
            at = words.find(sought, at + kHidden.size());
        } else {
            at = words.find(sought, end);
        }
    }
}

}  // namespace

bool IsSecretName(std::string_view name) {
    const std::string lower = text::ToLower(TrimmedRight(name));
    return std::any_of(kPasswordEndings.begin(), kPasswordEndings.end(),
                       [&](std::string_view ending) { return lower.ends_with(ending); }) ||
           std::any_of(kLoginNames.begin(), kLoginNames.end(),
                       [&](std::string_view word) { return IsWholeWordEnding(lower, word); });
}

std::vector<std::string> SecretValues(std::string_view text) {
    std::vector<std::string> values;
    for (std::size_t from = 0;;) {
        const auto found = NextSecretValue(text, from);
        if (!found) break;
        const std::string_view value =
            TrimmedRight(text.substr(found->first, found->second - found->first));
        values.emplace_back(value);
        const std::string_view first = value.substr(0, value.find_first_of(" &"));
        if (first.size() >= kUnmistakable) values.emplace_back(first);
        // A value may hold entries of its own: "user=me password=x".
        from = found->first;
    }
    return values;
}

std::string WithoutTexts(std::string text, std::vector<std::string> secrets) {
    // The longest first: a short one may be a part of it.
    std::sort(secrets.begin(), secrets.end(),
              [](const auto& a, const auto& b) { return a.size() > b.size(); });
    for (const std::string& secret : secrets) {
        // The password that a control has before anybody sets one says nothing.
        if (!secret.empty() && secret != "0") HideWords(text, secret);
    }
    return text;
}

std::string WithoutSecrets(std::string text, std::vector<std::string> secrets) {
    text = WithoutTexts(std::move(text), std::move(secrets));
    HideEntries(text);
    HideLogins(text);
    return text;
}

}  // namespace zv::store
