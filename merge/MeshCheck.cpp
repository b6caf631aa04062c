/*
 * Measures a triangle mesh's topology and patches its pinholes. CheckMeshShape counts the
 * triangles on each undirected edge and merges edge-sharing triangles in a union-find, giving
 * border and non-manifold edge counts and the number of connected pieces. CloseSmallHoles finds
 * border edges as directed edges with no reverse, follows them vertex to vertex into loops, and
 * fans each short simple loop shut by appending to mesh.triangles.
 */
#include "merge/MeshCheck.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace orvan::merge {

namespace {

// Union-find over triangle indices; each triangle starts as its own root.
struct PieceSets {
    std::vector<size_t> parent;
    explicit PieceSets(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), size_t{0}); }
    size_t Find(size_t i)
    {
        while (parent[i] != i)
            i = parent[i] = parent[parent[i]];
        return i;
    }
    void Join(size_t a, size_t b) { parent[Find(a)] = Find(b); }
};

} // namespace

MeshShape CheckMeshShape(const IndexedMesh& mesh)
{
    MeshShape shape;
    // Each undirected edge -> the number of triangles using it and the first of them.
    std::unordered_map<uint64_t, std::pair<uint32_t, size_t>> edges;
    edges.reserve(mesh.triangles.size() * 2);
    PieceSets pieces(mesh.triangles.size());
    for (size_t t = 0; t < mesh.triangles.size(); ++t) {
        const auto& tri = mesh.triangles[t];
        for (int k = 0; k < 3; ++k) {
            const uint32_t a = tri[static_cast<size_t>(k)];
            const uint32_t b = tri[static_cast<size_t>((k + 1) % 3)];
            // The smaller index goes in the high half, so a -> b and b -> a share one key.
            const uint64_t key = (static_cast<uint64_t>(std::min(a, b)) << 32) | std::max(a, b);
            auto [it, added] = edges.try_emplace(key, 0u, t);
            ++it->second.first;
            // A repeated edge links this triangle with the edge's first triangle; a triangle that
            // shares no edge stays its own piece.
            if (!added)
                pieces.Join(t, it->second.second);
        }
    }
    shape.edges = edges.size();
    for (const auto& [key, use] : edges) {
        shape.border_edges += use.first == 1 ? 1 : 0;
        shape.non_manifold_edges += use.first > 2 ? 1 : 0;
    }
    for (size_t t = 0; t < mesh.triangles.size(); ++t)
        shape.components += pieces.Find(t) == t ? 1 : 0;
    return shape;
}

size_t CloseSmallHoles(IndexedMesh& mesh, size_t maxEdges)
{
    // Directed edges a -> b of the triangles; a border edge has no b -> a.
    std::unordered_map<uint64_t, uint32_t> directed;
    const auto key = [](uint32_t a, uint32_t b) { return (static_cast<uint64_t>(a) << 32) | b; };
    for (const auto& t : mesh.triangles)
        for (size_t k = 0; k < 3; ++k)
            ++directed[key(t[k], t[(k + 1) % 3])];
    std::unordered_map<uint32_t, uint32_t> next; // along the border, one way out of each vertex
    std::unordered_map<uint32_t, int> outs;
    for (const auto& [k, count] : directed) {
        const uint32_t a = static_cast<uint32_t>(k >> 32);
        const uint32_t b = static_cast<uint32_t>(k & 0xFFFFFFFFu);
        // A directed edge used once, with no reverse, is a border edge running the same way as its
        // triangle.
        if (count == 1 && directed.find(key(b, a)) == directed.end()) {
            next[a] = b;
            ++outs[a];
        }
    }
    size_t closed = 0;
    std::unordered_map<uint32_t, bool> used;
    for (const auto& [start, unused] : next) {
        (void)unused;
        // A vertex with two border edges leaving it is a pinch where loops touch, so it is never a
        // start.
        if (used[start] || outs[start] != 1)
            continue;
        std::vector<uint32_t> loop{start};
        bool simple = true;
        for (uint32_t v = next[start]; v != start; v = next[v]) {
            // Gives up at a dead end, a pinch, a vertex of another loop, or once the loop outgrows
            // maxEdges.
            if (loop.size() > maxEdges || next.find(v) == next.end() || outs[v] != 1 || used[v]) {
                simple = false;
                break;
            }
            loop.push_back(v);
        }
        // Vertices of rejected walks are marked too, so no loop is walked twice.
        for (uint32_t v : loop)
            used[v] = true;
        if (!simple || loop.size() < 3 || loop.size() > maxEdges)
            continue;
        for (size_t i = 1; i + 1 < loop.size(); ++i)
            mesh.triangles.push_back({loop[0], loop[i + 1], loop[i]});
        ++closed;
    }
    return closed;
}

} // namespace orvan::merge
