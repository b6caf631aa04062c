#include "surface/TriangleColumns.h"

#include <algorithm>
#include <vector>

#include "surface/GridWalk.h"
#include "surface/Triangulate.h"
#include "surface/VectorSupport.h"


namespace orvan {

#if defined(ORVAN_SURFACE_AVX2)

namespace {

// A vertex or a normal with a spare fourth lane, so that it moves as one 32-byte vector.
struct alignas(32) Entry4 {
    double X, Y, Z, spare;
};

// Columns copied out of the grid at once: a grid row holds them in a few neighbouring cache
// lines, so each line is read once instead of once per column.
constexpr int32_t kBlockColumns = 16;

// How many rows ahead LoadBlock asks for the grid lines it will read.
constexpr int32_t kPrefetchRows = 64;

// Buffers reach this many rows before the first walked row and after the last, so that the
// four-row vector steps never leave them.
constexpr size_t kSpareRows = 8;

// Whole vertex and texture coordinate entries of one grid column.
struct ColumnEntries {
    std::vector<Entry4> vertex;
    std::vector<TTexCoord> tex;
    int32_t column = -1;

    explicit ColumnEntries(size_t rows) : vertex(rows, Entry4{}), tex(rows, TTexCoord{}) {}
};

struct Vec3 {
    __m256d x, y, z;
};

class TriangleColumnsAvx2 final : public TriangleColumns {
public:
    TriangleColumnsAvx2(const ScanGrid& g, Surface& s, const TexCoordMapping& shading, Winding winding,
                        int32_t frameHeight)
        : g_(g), s_(s), shading_(shading), standard_(winding == Winding::Standard),
          first_y_(kWalkBorder), last_y_(frameHeight - kWalkBorder),
          rows_(last_y_ >= first_y_ ? static_cast<size_t>(last_y_ - first_y_ + 1) : 0),
          stride_(rows_ + 2 * kSpareRows),
          block_x_(static_cast<size_t>(kBlockColumns + 1) * stride_, 0.0),
          block_z_(static_cast<size_t>(kBlockColumns + 1) * stride_, 0.0), left_(stride_), right_(stride_)
    {
    }

    size_t Column(int32_t x, size_t count) override
    {
        if (rows_ == 0)
            return count;
        if (x < block_first_ || x + 1 >= block_first_ + block_columns_)
            LoadBlock(x);
        // The right column of the last call is this call's left column.
        if (right_.column == x)
            std::swap(left_, right_);
        if (left_.column != x)
            MakeEntries(left_, x);
        if (right_.column != x + 1)
            MakeEntries(right_, x + 1);
        return standard_ ? EmitRows<true>(x, count) : EmitRows<false>(x, count);
    }

private:
    // Buffer index of grid row y.
    size_t Slot(int32_t y) const { return static_cast<size_t>(y - first_y_) + kSpareRows; }
    const double* BlockX(int32_t x) const { return block_x_.data() + static_cast<size_t>(x - block_first_) * stride_; }
    const double* BlockZ(int32_t x) const { return block_z_.data() + static_cast<size_t>(x - block_first_) * stride_; }

    ORVAN_TARGET_AVX2 void LoadBlock(int32_t x);
    ORVAN_TARGET_AVX2 void MakeEntries(ColumnEntries& entries, int32_t x);
    ORVAN_TARGET_AVX2 Vec3 Corners(const double* x, const double* z, size_t slot) const;
    template <bool Standard>
    ORVAN_TARGET_AVX2 size_t EmitRows(int32_t x, size_t count);

    const ScanGrid& g_;
    Surface& s_;
    const TexCoordMapping& shading_;
    const bool standard_;
    const int32_t first_y_, last_y_;
    const size_t rows_;   // walked rows
    const size_t stride_; // buffer rows: the walked ones and kSpareRows either side
    std::vector<double> block_x_, block_z_;
    int32_t block_first_ = -1;
    int32_t block_columns_ = 0;
    ColumnEntries left_, right_;
};

// Copies X and Z of columns x .. x + kBlockColumns (as far as the grid reaches), rows
// first_y_ - 1 .. last_y_ + 1, into the block.
ORVAN_TARGET_AVX2 void TriangleColumnsAvx2::LoadBlock(int32_t x)
{
    const int32_t columns = std::min(kBlockColumns + 1, g_.columns - x);
    const size_t row = static_cast<size_t>(g_.columns);
    double* bx = block_x_.data();
    double* bz = block_z_.data();
    for (int32_t y = first_y_ - 1; y <= last_y_ + 1; ++y) {
        const size_t i = g_.Index(x, y);
        const double* px = g_.X.data() + i;
        const double* pz = g_.Z.data() + i;
        // The hardware does not follow reads a row length apart well; ask for later rows early.
        if (y + kPrefetchRows <= last_y_ + 1) {
            _mm_prefetch(reinterpret_cast<const char*>(px + kPrefetchRows * row), _MM_HINT_T0);
            _mm_prefetch(reinterpret_cast<const char*>(pz + kPrefetchRows * row), _MM_HINT_T0);
        }
        const size_t slot = Slot(y);
        for (int32_t k = 0; k < columns; ++k) {
            bx[static_cast<size_t>(k) * stride_ + slot] = px[k];
            bz[static_cast<size_t>(k) * stride_ + slot] = pz[k];
        }
    }
    block_first_ = x;
    block_columns_ = columns;
}

// Vertex (X, y, Z) and texture coordinates of every row of column x, four rows at a time.
ORVAN_TARGET_AVX2 void TriangleColumnsAvx2::MakeEntries(ColumnEntries& entries, int32_t x)
{
    const double* bx = BlockX(x);
    const double* bz = BlockZ(x);
    Entry4* vertex = entries.vertex.data();
    TTexCoord* tex = entries.tex.data();
    const __m256d offset_x = _mm256_set1_pd(shading_.offset_x);
    const __m256d offset_y = _mm256_set1_pd(shading_.offset_y);
    const __m256d s_scale = _mm256_set1_pd(shading_.s_scale);
    const __m256d t_scale = _mm256_set1_pd(shading_.t_scale);
    const __m256d zero = _mm256_setzero_pd();
    for (size_t slot = Slot(first_y_ - 1); slot <= Slot(last_y_ + 1); slot += 4) {
        const Vec3 v = Corners(bx, bz, slot);
        const __m256d t0 = _mm256_unpacklo_pd(v.x, v.y); // x0 y0 x2 y2
        const __m256d t1 = _mm256_unpackhi_pd(v.x, v.y); // x1 y1 x3 y3
        const __m256d t2 = _mm256_unpacklo_pd(v.z, zero);
        const __m256d t3 = _mm256_unpackhi_pd(v.z, zero);
        _mm256_store_pd(&vertex[slot].X, _mm256_permute2f128_pd(t0, t2, 0x20));
        _mm256_store_pd(&vertex[slot + 1].X, _mm256_permute2f128_pd(t1, t3, 0x20));
        _mm256_store_pd(&vertex[slot + 2].X, _mm256_permute2f128_pd(t0, t2, 0x31));
        _mm256_store_pd(&vertex[slot + 3].X, _mm256_permute2f128_pd(t1, t3, 0x31));
        const __m256d u = _mm256_mul_pd(_mm256_sub_pd(v.x, offset_x), s_scale);
        const __m256d w = _mm256_mul_pd(_mm256_sub_pd(v.y, offset_y), t_scale);
        const __m256d uv02 = _mm256_unpacklo_pd(u, w); // u0 v0 u2 v2
        const __m256d uv13 = _mm256_unpackhi_pd(u, w); // u1 v1 u3 v3
        _mm256_storeu_pd(&tex[slot].U, _mm256_permute2f128_pd(uv02, uv13, 0x20));
        _mm256_storeu_pd(&tex[slot + 2].U, _mm256_permute2f128_pd(uv02, uv13, 0x31));
    }
    entries.column = x;
}

// The corners (X, y, Z) of buffer rows slot .. slot + 3 of one column.
ORVAN_TARGET_AVX2 Vec3 TriangleColumnsAvx2::Corners(const double* x, const double* z, size_t slot) const
{
    const double y0 = static_cast<double>(first_y_) + (static_cast<double>(slot) - static_cast<double>(kSpareRows));
    return {_mm256_loadu_pd(x + slot), _mm256_add_pd(_mm256_set1_pd(y0), _mm256_set_pd(3.0, 2.0, 1.0, 0.0)),
            _mm256_loadu_pd(z + slot)};
}

namespace {

// FaceNormal on four triangles at once.
ORVAN_TARGET_AVX2 inline Vec3 FaceNormals4(const Vec3& a, const Vec3& b, const Vec3& c)
{
    const __m256d d1x = _mm256_sub_pd(a.x, b.x);
    const __m256d d1y = _mm256_sub_pd(a.y, b.y);
    const __m256d d1z = _mm256_sub_pd(a.z, b.z);
    const __m256d d2x = _mm256_sub_pd(b.x, c.x);
    const __m256d d2y = _mm256_sub_pd(b.y, c.y);
    const __m256d d2z = _mm256_sub_pd(b.z, c.z);
    const __m256d mx = _mm256_sub_pd(_mm256_mul_pd(d1y, d2z), _mm256_mul_pd(d1z, d2y));
    const __m256d my = _mm256_sub_pd(_mm256_mul_pd(d1z, d2x), _mm256_mul_pd(d1x, d2z));
    const __m256d mz = _mm256_sub_pd(_mm256_mul_pd(d1x, d2y), _mm256_mul_pd(d1y, d2x));
    const __m256d sum = _mm256_add_pd(_mm256_add_pd(_mm256_mul_pd(mx, mx), _mm256_mul_pd(my, my)),
                                      _mm256_mul_pd(mz, mz));
    __m256d length = _mm256_sqrt_pd(sum);
    length = _mm256_blendv_pd(length, _mm256_set1_pd(1.0), _mm256_cmp_pd(length, _mm256_setzero_pd(), _CMP_EQ_OQ));
    return {_mm256_div_pd(mx, length), _mm256_div_pd(my, length), _mm256_div_pd(mz, length)};
}

// Four normals from lanes into entries out[0..3].
ORVAN_TARGET_AVX2 inline void StoreNormals4(const Vec3& n, Entry4* out)
{
    const __m256d zero = _mm256_setzero_pd();
    const __m256d t0 = _mm256_unpacklo_pd(n.x, n.y); // x0 y0 x2 y2
    const __m256d t1 = _mm256_unpackhi_pd(n.x, n.y); // x1 y1 x3 y3
    const __m256d t2 = _mm256_unpacklo_pd(n.z, zero); // z0 0 z2 0
    const __m256d t3 = _mm256_unpackhi_pd(n.z, zero); // z1 0 z3 0
    _mm256_store_pd(&out[0].X, _mm256_permute2f128_pd(t0, t2, 0x20));
    _mm256_store_pd(&out[1].X, _mm256_permute2f128_pd(t1, t3, 0x20));
    _mm256_store_pd(&out[2].X, _mm256_permute2f128_pd(t0, t2, 0x31));
    _mm256_store_pd(&out[3].X, _mm256_permute2f128_pd(t1, t3, 0x31));
}

// Copies a 32-byte vertex or normal; its spare lane lands on the next entry's X, which the next
// triangle (or the reset after the list) overwrites.
ORVAN_TARGET_AVX2 inline void Put(TVector3d* to, const Entry4& from)
{
    _mm256_storeu_pd(&to->X, _mm256_load_pd(&from.X));
}

inline void Put(TTexCoord* to, const TTexCoord& from)
{
    _mm_storeu_pd(&to->U, _mm_loadu_pd(&from.U));
}

} // namespace

// Rows are taken four at a time: the normals of their triangles (a b c and a c d with
// a = (x, y), b = (x + 1, y), c = (x + 1, y'), d = (x, y'), y' the winding's other row) are
// computed together, then the listed ones are written out in the winding's row order. When all
// eight are listed (the usual case inside a scan) they are written without further tests.
template <bool Standard>
ORVAN_TARGET_AVX2 size_t TriangleColumnsAvx2::EmitRows(int32_t x, size_t count)
{
    // Plain pointers: the vector stores may alias anything, so members would be re-read after each.
    TVector3d* vert_a = s_.SurfVertA.data();
    TVector3d* vert_b = s_.SurfVertB.data();
    TVector3d* vert_c = s_.SurfVertC.data();
    TVector3d* normal = s_.SurfNormal.data();
    TTexCoord* tex_a = s_.SurfTexA.data();
    TTexCoord* tex_b = s_.SurfTexB.data();
    TTexCoord* tex_c = s_.SurfTexC.data();
    int32_t* column = s_.SurfColumn.data();
    const double* left_x = BlockX(x);
    const double* left_z = BlockZ(x);
    const double* right_x = BlockX(x + 1);
    const double* right_z = BlockZ(x + 1);
    const Entry4* left_vertex = left_.vertex.data();
    const Entry4* right_vertex = right_.vertex.data();
    const TTexCoord* left_tex = left_.tex.data();
    const TTexCoord* right_tex = right_.tex.data();
    constexpr ptrdiff_t other = Standard ? 1 : -1;
    const __m256d other_step = _mm256_set1_pd(static_cast<double>(other));
    const __m256d none = _mm256_set1_pd(NoValue);
    Entry4 normal1[4], normal2[4];
    const size_t first = Slot(first_y_);
    const size_t last = Slot(last_y_);
    for (size_t done = 0; done < rows_; done += 4) {
        // Slots lo .. lo + 3 hold this step's rows; in reverse order the lowest may lie before
        // the first walked row (their normals are computed and not used).
        const size_t lo = Standard ? first + done : last - done - 3;
        const size_t lo_other = static_cast<size_t>(static_cast<ptrdiff_t>(lo) + other);
        const Vec3 a = Corners(left_x, left_z, lo);
        const Vec3 b = Corners(right_x, right_z, lo);
        Vec3 c = Corners(right_x, right_z, lo_other);
        Vec3 d = Corners(left_x, left_z, lo_other);
        c.y = _mm256_add_pd(a.y, other_step);
        d.y = c.y;
        StoreNormals4(FaceNormals4(a, b, c), normal1);
        StoreNormals4(FaceNormals4(a, c, d), normal2);
        // Triangle a b c of the row in lane n, then a c d; with check, only the listed ones.
        const auto emit = [&](size_t n, bool check) __attribute__((target("avx2"), always_inline)) {
            const size_t j = lo + n;
            const size_t jo = static_cast<size_t>(static_cast<ptrdiff_t>(j) + other);
            if (check && (left_x[j] == NoValue || right_x[j] == NoValue || right_x[jo] == NoValue))
                return;
            Put(vert_a + count, left_vertex[j]);
            Put(vert_b + count, right_vertex[j]);
            Put(vert_c + count, right_vertex[jo]);
            Put(normal + count, normal1[n]);
            Put(tex_a + count, left_tex[j]);
            Put(tex_b + count, right_tex[j]);
            Put(tex_c + count, right_tex[jo]);
            column[count] = x;
            ++count;
            if (check && left_x[jo] == NoValue)
                return;
            Put(vert_a + count, left_vertex[j]);
            Put(vert_b + count, right_vertex[jo]);
            Put(vert_c + count, left_vertex[jo]);
            Put(normal + count, normal2[n]);
            Put(tex_a + count, left_tex[j]);
            Put(tex_b + count, right_tex[jo]);
            Put(tex_c + count, left_tex[jo]);
            column[count] = x;
            ++count;
        };
        const __m256d listed = _mm256_and_pd(
            _mm256_and_pd(_mm256_cmp_pd(a.x, none, _CMP_NEQ_UQ), _mm256_cmp_pd(b.x, none, _CMP_NEQ_UQ)),
            _mm256_and_pd(_mm256_cmp_pd(c.x, none, _CMP_NEQ_UQ), _mm256_cmp_pd(d.x, none, _CMP_NEQ_UQ)));
        if (rows_ - done >= 4 && _mm256_movemask_pd(listed) == 0xF) {
            for (size_t k = 0; k < 4; ++k)
                emit(Standard ? k : 3 - k, false);
            continue;
        }
        const size_t steps = std::min<size_t>(4, rows_ - done);
        for (size_t k = 0; k < steps; ++k)
            emit(Standard ? k : 3 - k, true);
    }
    return count;
}

} // namespace

std::unique_ptr<TriangleColumns> TriangleColumns::Make(const ScanGrid& g, Surface& s, const TexCoordMapping& shading,
                                                       Winding winding, int32_t frameHeight)
{
    if (!ProcessorHasAvx2())
        return nullptr;
    return std::make_unique<TriangleColumnsAvx2>(g, s, shading, winding, frameHeight);
}

#else

std::unique_ptr<TriangleColumns> TriangleColumns::Make(const ScanGrid&, Surface&, const TexCoordMapping&, Winding,
                                                       int32_t)
{
    return nullptr;
}

#endif

} // namespace orvan
