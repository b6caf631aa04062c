/*
 * Serialises an IndexedMesh to a binary PLY in memory, a text header followed by packed vertex and
 * face records, and hands both to AtomicFileWriter.
 */
#include "merge/MeshPly.h"

#include <bit>
#include <cstring>

#include "core/AtomicFileWriter.h"

namespace orvan::merge {

namespace {

// Put copies raw bytes, so the body is little-endian only on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "the PLY body is written in the machine's byte order");

template <typename T>
void Put(std::string& out, T v)
{
    char bytes[sizeof(T)];
    std::memcpy(bytes, &v, sizeof(T));
    out.append(bytes, sizeof(T));
}

} // namespace

bool WriteMeshPly(const IndexedMesh& mesh, const std::string& path, std::string& error)
{
    // Colours are written only when there is one per vertex; otherwise the colour properties are
    // left out of the header too.
    const bool coloured = mesh.colours.size() == mesh.vertices.size();
    std::string header = "ply\nformat binary_little_endian 1.0\ncomment unit mm\nelement vertex " +
                         std::to_string(mesh.vertices.size()) + "\nproperty float x\nproperty float y\nproperty float z\n";
    if (coloured)
        header += "property uchar red\nproperty uchar green\nproperty uchar blue\n";
    header += "element face " + std::to_string(mesh.triangles.size()) +
              "\nproperty list uchar uint vertex_indices\nend_header\n";
    std::string body;
    // 15 bytes per vertex (three floats and three colour bytes) and 13 per face (a count byte and
    // three 32-bit indices).
    body.reserve(mesh.vertices.size() * 15 + mesh.triangles.size() * 13);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        for (double c : mesh.vertices[i])
            Put(body, static_cast<float>(c));
        if (coloured)
            body.append(reinterpret_cast<const char*>(mesh.colours[i].data()), 3);
    }
    for (const auto& t : mesh.triangles) {
        Put(body, uint8_t{3});
        for (uint32_t v : t)
            Put(body, v);
    }
    AtomicFileWriter out(path);
    // Short-circuits at the first failing step and reports that step's error through the writer.
    if (!out.Open() || !out.Write(header) || !out.Write(body) || !out.Commit()) {
        error = out.Error();
        return false;
    }
    return true;
}

} // namespace orvan::merge
