#pragma once
// Lets the large blocks of the scan grid and surface use transparent huge pages, where the
// system offers them on request ("madvise" mode). Programs call this once at start.

namespace orvan {

void UseHugePagesForLargeBlocks();

} // namespace orvan
