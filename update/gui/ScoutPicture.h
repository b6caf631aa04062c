#pragma once
// The picture at the top of the update checker's window, drawn rather than shipped.

#include <QPixmap>

namespace orvan::update {

inline constexpr int kScoutPictureWidth = 600;
inline constexpr int kScoutPictureHeight = 240;

QPixmap ScoutPicture();

} // namespace orvan::update
