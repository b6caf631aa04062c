#pragma once
// A small parser for "--name value", "--name=value", "--flag" and positional arguments.

#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/Commands.h"

namespace orvan::cli {

// Thrown for wrong arguments; the command prints it and exits with kExitUsage.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Options {
public:
    // valueOptions take a value ("--markers FILE"); flags do not ("--textured").
    Options(const Args& args, std::set<std::string> valueOptions, std::set<std::string> flags);

    std::optional<std::string> Value(const std::string& name) const;
    std::string Value(const std::string& name, const std::string& fallback) const;
    std::string Required(const std::string& name) const;
    // Every value given for a repeatable option, in command line order.
    std::vector<std::string> Values(const std::string& name) const;
    bool Flag(const std::string& name) const;
    const std::vector<std::string>& Positional() const { return positional_; }
    // The positional arguments, exactly `count` of them or a UsageError naming `what`.
    void ExpectPositional(size_t count, const char* what) const;

private:
    std::vector<std::pair<std::string, std::string>> values_;
    std::set<std::string> flagsSeen_;
    std::vector<std::string> positional_;
};

// Runs body and turns a UsageError into its message and kExitUsage.
template <typename Body>
int WithUsage(const char* command, Body body);

} // namespace orvan::cli

#include <cstdio>

template <typename Body>
int orvan::cli::WithUsage(const char* command, Body body)
{
    try {
        return body();
    } catch (const UsageError& e) {
        std::fprintf(stderr, "orvan-cli %s: %s (see 'orvan-cli %s --help')\n", command, e.what(), command);
        return kExitUsage;
    }
}
