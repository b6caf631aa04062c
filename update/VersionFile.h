#pragma once
// The published version file "cvpb.txt": nine lines, numbers read one per line (the rest of
// the line skipped), texts as whole lines.
//
//  1 integer   2 integer   3 newest package release   4 text   5 notice ("-1": none)
//  6 integer   7 integer   8 SHA-256 of the setup program (hex)   9 setup program file name

#include <cstdint>
#include <string>
#include <string_view>

namespace orvan::update {

inline constexpr char kVersionFileName[] = "cvpb.txt";
// More than any version file needs; a larger one is refused by the download.
inline constexpr size_t kVersionFileMaxBytes = 64 * 1024;

struct VersionFile {
    int32_t line1 = 0;
    int32_t line2 = 0;
    int32_t package_release = 0; // line 3
    std::string line4;
    std::string notice; // line 5
    int32_t line6 = 0;
    int32_t line7 = 0;
    std::string setup_digest;    // line 8
    std::string setup_file_name; // line 9
};

// Reads the nine values in order. On failure (a number line that holds no integer) returns
// false and says where in error. Missing text lines at the end read as empty texts.
bool ParseVersionFile(std::string_view text, VersionFile& file, std::string& error);

// The label texts of an available update.
std::string ReleaseLabelText(int32_t package_release);
// "" for the notice "-1", else "Notices: " + notice.
std::string NoticeLabelText(const std::string& notice);

} // namespace orvan::update
