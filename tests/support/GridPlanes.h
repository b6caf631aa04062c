#pragma once
// The fields of a scan grid that a scan accumulates (points, depths, sample counts, texture),
// copied out for comparing two grids bit for bit.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "scan/ScanData.h"

namespace orvan::testing {

struct GridPlanes {
    int32_t columns = 0;
    int32_t rows = 0;
    std::vector<double> X, Y, Z;
    std::vector<int32_t> Samples, TexR, TexG, TexB;
    std::vector<uint8_t> HasData;

    static GridPlanes Of(const ScanGrid& g)
    {
        GridPlanes p;
        p.columns = g.columns;
        p.rows = g.rows;
        p.X.assign(g.X.begin(), g.X.end());
        p.Y.assign(g.Y.begin(), g.Y.end());
        p.Z.assign(g.Z.begin(), g.Z.end());
        p.Samples.assign(g.Samples.begin(), g.Samples.end());
        p.TexR.assign(g.TexR.begin(), g.TexR.end());
        p.TexG.assign(g.TexG.begin(), g.TexG.end());
        p.TexB.assign(g.TexB.begin(), g.TexB.end());
        p.HasData.assign(g.HasData.begin(), g.HasData.end());
        return p;
    }

    // Empty when equal bit for bit, else the first field that differs.
    static std::string Difference(const GridPlanes& a, const GridPlanes& b)
    {
        if (a.columns != b.columns || a.rows != b.rows)
            return "size";
        const auto same = [](const auto& u, const auto& v) {
            return u.size() == v.size() && std::memcmp(u.data(), v.data(), u.size() * sizeof(u[0])) == 0;
        };
        if (!same(a.X, b.X)) return "X";
        if (!same(a.Y, b.Y)) return "Y";
        if (!same(a.Z, b.Z)) return "Z";
        if (!same(a.Samples, b.Samples)) return "Samples";
        if (!same(a.HasData, b.HasData)) return "HasData";
        if (!same(a.TexR, b.TexR) || !same(a.TexG, b.TexG) || !same(a.TexB, b.TexB)) return "texture";
        return {};
    }
};

} // namespace orvan::testing
