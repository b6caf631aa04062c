#include "cli/SurfaceOptions.h"

#include <charconv>
#include <sstream>

#include "session/AdjustActions.h"
#include "session/SurfaceCommands.h"

namespace orvan::cli {
namespace {

std::vector<std::string> SplitCommas(const std::string& text)
{
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, ','))
        parts.push_back(part);
    return parts;
}

std::optional<int32_t> WholeNumber(const std::string& text)
{
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || text.empty())
        return std::nullopt;
    return value;
}

FilterBoxes ParseSmooth(const std::string& text)
{
    FilterBoxes boxes;
    const std::pair<const char*, bool FilterBoxes::*> names[] = {
        {"vl", &FilterBoxes::VertLow},   {"hl", &FilterBoxes::HorzLow},       {"vh", &FilterBoxes::VertHigh},
        {"hh", &FilterBoxes::HorzHigh}, {"sub", &FilterBoxes::SubtractData},
    };
    for (const std::string& part : SplitCommas(text)) {
        bool known = false;
        for (const auto& [name, box] : names) {
            if (part == name) {
                boxes.*box = true;
                known = true;
            }
        }
        if (!known)
            throw UsageError("--smooth: unknown kernel '" + part + "' (use vl, hl, vh, hh, sub)");
    }
    if (!boxes.Any())
        throw UsageError("--smooth needs at least one of vl, hl, vh, hh, sub");
    return boxes;
}

std::vector<std::pair<ClipSide, int32_t>> ParseClip(const std::string& text)
{
    const std::pair<const char*, ClipSide> sides[] = {
        {"top", ClipSide::Top},   {"bottom", ClipSide::Bottom}, {"back", ClipSide::Back},
        {"front", ClipSide::Front}, {"left", ClipSide::Left},   {"right", ClipSide::Right},
    };
    std::vector<std::pair<ClipSide, int32_t>> clip;
    for (const std::string& part : SplitCommas(text)) {
        const auto eq = part.find('=');
        const std::string name = part.substr(0, eq);
        const ClipSide* side = nullptr;
        for (const auto& entry : sides)
            if (name == entry.first)
                side = &entry.second;
        if (side == nullptr)
            throw UsageError("--clip: unknown side '" + name + "' (use top, bottom, back, front, left, right)");
        const std::optional<int32_t> value =
            eq == std::string::npos ? std::nullopt : WholeNumber(part.substr(eq + 1));
        if (!value.has_value())
            throw UsageError("--clip: " + name + " needs a whole number, as in " + name + "=100");
        clip.emplace_back(*side, value.value());
    }
    if (clip.empty())
        throw UsageError("--clip needs at least one side, as in top=100");
    return clip;
}

} // namespace

SurfaceOptions ParseSurfaceOptions(const Options& options)
{
    SurfaceOptions parsed;
    if (const auto patch = options.Value("patch")) {
        parsed.patchLimit = WholeNumber(*patch);
        if (!parsed.patchLimit || *parsed.patchLimit < 0)
            throw UsageError("--patch needs a distance limit of 0 or more, not '" + *patch + "'");
    }
    if (const auto smooth = options.Value("smooth"))
        parsed.smooth = ParseSmooth(*smooth);
    if (const auto clip = options.Value("clip"))
        parsed.clip = ParseClip(*clip);
    return parsed;
}

} // namespace orvan::cli
