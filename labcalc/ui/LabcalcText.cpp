// SPDX-License-Identifier: GPL-3.0-or-later
#include "labcalc/ui/LabcalcText.h"

#include "labcalc/NumberText.h"
#include "toolkit/Controls.h"
#include "toolkit/Text.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace velmora::labcalc
{

std::optional<double> readBox(const QLineEdit* box, const QString& caption, QStringList& messages)
{
    const QString text = box->text().trimmed();
    if (text.isEmpty()) {
        messages << QStringLiteral("La case « %1 » est vide.").arg(caption);
        return std::nullopt;
    }
    const std::optional<double> value = readNumber(text.toStdString());
    if (!value)
        messages << QStringLiteral("La case « %1 » ne contient pas un nombre lisible : « %2 ».")
                        .arg(caption, text);
    return value;
}

QString numberText(double value)
{
    return QString::fromStdString(significantText(value, toolkit::decimalSeparator()));
}

void keepPlainFont(QWidget* control)
{
    if (qobject_cast<QGroupBox*>(control->parentWidget())) {
        QFont plain = control->font();
        plain.setBold(false);
        control->setFont(plain);
    }
}

QLineEdit* makeBox(
    QWidget* parent, const char* name, const QString& spoken, const toolkit::TwipsRect& rect)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(toolkit::twipsRect(rect));
    box->setAccessibleName(spoken);
    box->setToolTip(spoken);
    keepPlainFont(box);
    return box;
}

QComboBox* makeList(QWidget* parent, const char* name, const QString& spoken,
    const QStringList& items, const toolkit::TwipsRect& rect)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->addItems(items);
    list->setGeometry(toolkit::twipsRect(rect));
    list->setAccessibleName(spoken);
    list->setToolTip(spoken);
    keepPlainFont(list);
    return list;
}

QRadioButton* makeOption(
    QWidget* parent, const char* name, const QString& caption, const toolkit::TwipsRect& rect)
{
    auto* option = new QRadioButton(caption, parent);
    option->setObjectName(QLatin1String(name));
    option->setGeometry(toolkit::twipsRect(rect));
    option->setFont(toolkit::designFont(toolkit::kCaptionRegular));
    return option;
}

QLabel* makeCaption(
    QWidget* parent, const char* name, const QString& caption, const toolkit::TwipsRect& rect)
{
    QLabel* label
        = toolkit::makeLabel(parent, QLatin1String(name), caption, rect, toolkit::kCaptionRegular);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QLabel* makeResult(
    QWidget* parent, const char* name, const QString& spoken, const toolkit::TwipsRect& rect)
{
    QLabel* label
        = toolkit::makeLabel(parent, QLatin1String(name), QString(), rect, toolkit::kCaptionBold);
    label->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setAccessibleName(spoken);
    label->setToolTip(spoken);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QGroupBox* makeFrame(
    QWidget* parent, const char* name, const QString& caption, const toolkit::TwipsRect& rect)
{
    auto* frame = new QGroupBox(caption, parent);
    frame->setObjectName(QLatin1String(name));
    frame->setGeometry(toolkit::twipsRect(rect));
    frame->setFont(toolkit::designFont(toolkit::kCaptionBold));
    return frame;
}

QLabel* makeMessageLine(QWidget* parent, const char* name, const toolkit::TwipsRect& rect)
{
    QLabel* label = toolkit::makeLabel(
        parent, QLatin1String(name), QString(), rect, toolkit::kCaptionRegular);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setWordWrap(true);
    label->setAccessibleName(QStringLiteral("Message"));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace velmora::labcalc
