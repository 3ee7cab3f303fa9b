// SPDX-License-Identifier: GPL-3.0-or-later
#include "equilibria/ui/EquilibriaText.h"

#include "refdata/RecordLayout.h"
#include "refdata/RecordTable.h"
#include "toolkit/Platform.h"
#include "toolkit/Text.h"
#include "toolkit/modVelmora.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace velmora::equilibria
{

std::optional<double> numberIn(const QLineEdit* box)
{
    const QByteArray text = box->text().trimmed().toUtf8();
    const std::optional<double> value
        = refdata::cellNumber(std::string_view(text.constData(), std::size_t(text.size())));
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

QString fixedText(double value, int decimals)
{
    // No "-0,00" for a value that rounds to nothing.
    if (std::abs(value) < 0.5 * std::pow(10.0, -decimals))
        value = 0.0;
    QString text = QString::number(value, 'f', decimals);
    return text.replace(QLatin1Char('.'), QLatin1Char(toolkit::decimalSeparator()));
}

QString scientificText(double value, int digits)
{
    if (value == 0.0)
        return fixedText(0.0, digits - 1);
    if (std::abs(value) >= 1e-2 && std::abs(value) < 1e4)
        return fixedText(
            value, std::max(0, digits - 1 - int(std::floor(std::log10(std::abs(value))))));
    int exponent = int(std::floor(std::log10(std::abs(value))));
    double mantissa = value / std::pow(10.0, exponent);
    // 9.996 with three digits rounds to 10.00: one more power of ten.
    if (std::abs(std::round(mantissa * std::pow(10.0, digits - 1))) >= std::pow(10.0, digits)) {
        ++exponent;
        mantissa /= 10.0;
    }
    static const char16_t kSuperscripts[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString power;
    if (exponent < 0)
        power += QChar(u'⁻');
    for (QChar digit : QString::number(std::abs(exponent)))
        power += QChar(kSuperscripts[digit.digitValue()]);
    return fixedText(mantissa, digits - 1) + QStringLiteral(" × 10") + power;
}

QString acidBaseErrorText(AcidBaseError error)
{
    switch (error) {
    case AcidBaseError::None:
        return {};
    case AcidBaseError::Concentration:
        return QStringLiteral("La concentration doit être un nombre compris entre 10⁻¹⁰ et "
                              "20 mol/L.");
    case AcidBaseError::PKa:
        return QStringLiteral("Le pKa doit être un nombre (jusqu'à trois pKa pour un polyacide).");
    }
    return {};
}

QString titrationErrorText(TitrationError error)
{
    switch (error) {
    case TitrationError::None:
        return {};
    case TitrationError::Mismatch:
        return QStringLiteral("Une base forte ne se dose pas par une base, ni un acide fort par "
                              "un acide : choisissez l'autre titrage.");
    case TitrationError::PKa:
        return acidBaseErrorText(AcidBaseError::PKa);
    case TitrationError::Concentration:
        return QStringLiteral("Les concentrations doivent être des nombres compris entre 10⁻¹⁰ "
                              "et 20 mol/L.");
    case TitrationError::Volume:
        return QStringLiteral("Le volume de la solution titrée doit être un nombre positif "
                              "d'au plus 10 000 mL.");
    case TitrationError::MaxVolume:
        return QStringLiteral("Le volume versé maximal doit être un nombre positif d'au plus "
                              "10 000 mL.");
    }
    return {};
}

QString nernstErrorText(NernstError error)
{
    switch (error) {
    case NernstError::None:
        return {};
    case NernstError::Electrons:
        return QStringLiteral("Le nombre d'électrons échangés doit être un entier de 1 à 99.");
    case NernstError::Activity:
        return QStringLiteral("Les activités (ou concentrations) doivent être des nombres "
                              "strictement positifs.");
    case NernstError::Coefficient:
        return QStringLiteral("Les coefficients de la demi-équation doivent être des nombres "
                              "positifs (et le nombre de H⁺ positif ou nul).");
    case NernstError::Temperature:
        return QStringLiteral("La température doit être un nombre de kelvins strictement "
                              "positif.");
    case NernstError::Value:
        return QStringLiteral("Le potentiel standard E° et le pH doivent être des nombres.");
    }
    return {};
}

namespace
{

std::string recordPath(const refdata::RecordLayout& layout)
{
    const QString name
        = QString::fromLatin1(layout.fileName.data(), qsizetype(layout.fileName.size()));
    return toolkit::platform::fileLayerPath(modVelmora::dataFilePath(name)).toStdString();
}

} // namespace

std::vector<AcidPair> userAcidPairs()
{
    return readAcidPairs(recordPath(refdata::kPKLayout));
}

std::vector<RedoxCouple> userRedoxCouples()
{
    return readRedoxCouples(recordPath(refdata::kRedoxLayout));
}

QStringList pairCaptions(const std::vector<AcidPair>& pairs)
{
    QStringList captions;
    for (const AcidPair& pair : pairs)
        captions << QStringLiteral("%1 / %2 (%3)")
                        .arg(toolkit::fromUtf8(pair.acid), toolkit::fromUtf8(pair.base),
                            toolkit::fromUtf8(pair.pKaText));
    captions << QString::fromUtf8(kOtherCouple);
    return captions;
}

QStringList coupleCaptions(const std::vector<RedoxCouple>& couples)
{
    QStringList captions;
    for (const RedoxCouple& couple : couples)
        captions << QStringLiteral("%1 / %2 (%3)")
                        .arg(toolkit::fromUtf8(couple.oxidant), toolkit::fromUtf8(couple.reducer),
                            toolkit::fromUtf8(couple.potentialText));
    captions << QString::fromUtf8(kOtherCouple);
    return captions;
}

std::vector<std::string> genericForms(std::size_t acidities)
{
    switch (acidities) {
    case 1:
        return { "AH", "A⁻" };
    case 2:
        return { "AH₂", "AH⁻", "A²⁻" };
    case 3:
        return { "AH₃", "AH₂⁻", "AH²⁻", "A³⁻" };
    default:
        return {};
    }
}

QLineEdit* makeBox(QWidget* parent, const char* name, const QString& toolTip)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setToolTip(toolTip);
    box->setAccessibleName(toolTip);
    return box;
}

QComboBox* makeList(QWidget* parent, const char* name, const QString& toolTip)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    list->setToolTip(toolTip);
    list->setAccessibleName(toolTip);
    // Long names of the user's couples must not widen the window.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(20);
    return list;
}

QLabel* makeCaption(QWidget* parent, const char* name, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    if (buddy)
        label->setBuddy(buddy);
    // Room for the caption as written, its access key's "&" included, so that no
    // measure of it finds it cut.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(text));
    return label;
}

QPushButton* makeCommand(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

QLabel* makeResult(QWidget* parent, const char* name, int lines, const QString& description)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    // A screen reader says what it holds (its text) and what that is.
    label->setAccessibleDescription(description);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The mouse may select a result to copy it; the keys pass it by, as a caption.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setFocusPolicy(Qt::NoFocus);
    label->setMinimumHeight(label->fontMetrics().lineSpacing() * lines + 4);
    return label;
}

} // namespace velmora::equilibria
