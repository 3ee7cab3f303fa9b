// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace velmora::toolkit
{

/// Designed positions are in twips (1/1440 inch); at 96 dpi that is 15 twips per
/// logical pixel. Qt scales logical pixels on high-dpi screens.
constexpr int kTwipsPerPixel = 15;

constexpr int twips(int value)
{
    // Round to the nearest pixel, halves away from zero.
    return value >= 0 ? (value + kTwipsPerPixel / 2) / kTwipsPerPixel
                      : -((-value + kTwipsPerPixel / 2) / kTwipsPerPixel);
}

inline QPoint twipsPoint(int left, int top)
{
    return { twips(left), twips(top) };
}

inline QSize twipsSize(int width, int height)
{
    return { twips(width), twips(height) };
}

inline QRect twipsRect(int left, int top, int width, int height)
{
    return { twipsPoint(left, top), twipsSize(width, height) };
}

} // namespace velmora::toolkit
