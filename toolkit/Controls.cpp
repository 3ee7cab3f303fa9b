// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Controls.h"

#include "toolkit/Text.h"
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

QLabel* makeLabel(QWidget* parent, const QString& name, const QString& caption,
    const TwipsRect& rect, const FontSpec& font)
{
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setFont(designFont(font));
    label->setAccessibleName(caption);
    label->move(twipsPoint(rect.left, rect.top));
    if (rect.width > 0)
        label->resize(twipsSize(rect.width, rect.height));
    else
        label->adjustSize();
    return label;
}

QLabel* makeLabel(QWidget* parent, const ControlRow& row)
{
    QLabel* label = makeLabel(
        parent, QString::fromLatin1(row.name), fromUtf8(row.caption), row.rect, row.font);
    if (row.alignment)
        label->setAlignment(row.alignment);
    if (row.toolTip)
        label->setToolTip(fromUtf8(row.toolTip));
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

QPushButton* makeButton(QWidget* parent, const QString& name, const QString& caption,
    const TwipsRect& rect, const FontSpec& font)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setFont(designFont(font));
    button->setGeometry(twipsRect(rect));
    QString accessible = caption;
    accessible.remove(QLatin1Char('&'));
    button->setAccessibleName(accessible);
    return button;
}

QPushButton* makeButton(QWidget* parent, const ControlRow& row)
{
    QPushButton* button = makeButton(
        parent, QString::fromLatin1(row.name), fromUtf8(row.caption), row.rect, row.font);
    if (row.toolTip)
        button->setToolTip(fromUtf8(row.toolTip));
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
