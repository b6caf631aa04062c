#pragma once
// The GL surface every widget of the program gets: a compatibility profile (the view draws with
// GL 1.1 calls), a depth buffer and double buffering. Call before the QApplication is made.

namespace orvan {

void SetDefaultGlFormat();

} // namespace orvan
