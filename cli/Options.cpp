#include "cli/Options.h"

namespace orvan::cli {

Options::Options(const Args& args, std::set<std::string> valueOptions, std::set<std::string> flags)
{
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // "-x VALUE" is the short form of a one-letter option "x".
        const bool shortOption = a.size() == 2 && a[0] == '-' && a[1] != '-' && valueOptions.count(a.substr(1));
        if (!shortOption && (a.size() < 3 || a.compare(0, 2, "--") != 0)) {
            positional_.push_back(a);
            continue;
        }
        std::string name = a.substr(shortOption ? 1 : 2);
        std::optional<std::string> inlineValue;
        if (const auto eq = name.find('='); eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }
        if (valueOptions.count(name)) {
            if (inlineValue) {
                values_.emplace_back(name, *inlineValue);
            } else if (i + 1 < args.size()) {
                values_.emplace_back(name, args[++i]);
            } else {
                throw UsageError("option --" + name + " needs a value");
            }
        } else if (flags.count(name) && !inlineValue) {
            flagsSeen_.insert(name);
        } else {
            throw UsageError("unknown option --" + name);
        }
    }
}

std::optional<std::string> Options::Value(const std::string& name) const
{
    for (auto it = values_.rbegin(); it != values_.rend(); ++it)
        if (it->first == name)
            return it->second;
    return std::nullopt;
}

std::string Options::Value(const std::string& name, const std::string& fallback) const
{
    return Value(name).value_or(fallback);
}

std::string Options::Required(const std::string& name) const
{
    auto v = Value(name);
    if (!v)
        throw UsageError("option --" + name + " is required");
    return *v;
}

std::vector<std::string> Options::Values(const std::string& name) const
{
    std::vector<std::string> values;
    for (const auto& [option, value] : values_)
        if (option == name)
            values.push_back(value);
    return values;
}

bool Options::Flag(const std::string& name) const
{
    return flagsSeen_.count(name) != 0;
}

void Options::ExpectPositional(size_t count, const char* what) const
{
    if (positional_.size() != count)
        throw UsageError(std::string("expected ") + what);
}

} // namespace orvan::cli
