// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Controls.h"

#include "toolkit/Twips.h"

#include <QLabel>
#include <QPushButton>

namespace velmora::toolkit
{

QFont designFont(const FontSpec& design)
{
    QFont font(QString::fromLatin1(design.family));
    font.setPointSizeF(design.pointSize);
    font.setBold(design.bold);
    font.setItalic(design.italic);
    return font;
}

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption, int left, int top,
    const FontSpec& font, int width, int height)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(designFont(font));
    label->setAccessibleName(caption);
    label->move(twipsPoint(left, top));
    if (width > 0)
        label->resize(twipsSize(width, height));
    else
        label->adjustSize();
    return label;
}

bool fitLabelWidth(QLabel* label, int maxWidth)
{
    for (int percent = 99; label->width() > maxWidth && percent >= 80; --percent) {
        QFont font = label->font();
        font.setLetterSpacing(QFont::PercentageSpacing, percent);
        label->setFont(font);
        label->adjustSize();
    }
    return label->width() <= maxWidth;
}

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption, int left,
    int top, int width, int height, const FontSpec& font)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(designFont(font));
    button->setGeometry(twipsRect(left, top, width, height));
    QString accessible = caption;
    accessible.remove(QLatin1Char('&'));
    button->setAccessibleName(accessible);
    return button;
}

void installFontSubstitutions()
{
    QFont::insertSubstitution(
        QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
}

} // namespace velmora::toolkit
