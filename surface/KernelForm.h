#pragma once
// Which form of a surface loop runs. The fast form uses vector instructions (AVX2) where the
// processor has them and falls back to the reference form where it does not; both write
// exactly the same values, bit for bit. The reference form is there for tests to compare with.

namespace orvan {

enum class KernelForm { Fast, Reference };

} // namespace orvan
