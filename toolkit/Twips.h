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

/// A designed rectangle in twips, as the window tables give it. A width of 0 lets a label
/// size itself to its caption.
struct TwipsRect
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

inline QRect twipsRect(const TwipsRect& rect)
{
    return twipsRect(rect.left, rect.top, rect.width, rect.height);
}

} // namespace velmora::toolkit
