// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the three windows of calculations share: numbers read from and written to their
// boxes in the regional format, the French texts of the domain's errors, the user's
// tables as pick lists, and the making of their controls.

#include "equilibria/AcidBase.h"
#include "equilibria/Nernst.h"
#include "equilibria/ReferenceTables.h"
#include "equilibria/Titration.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace velmora::equilibria
{

/// The number typed in a box: a point or a comma as decimal separator, an optional
/// exponent ("1e-8", "2,5E-3"); none for an empty box or anything else.
std::optional<double> numberIn(const QLineEdit* box);
/// `value` with `decimals` decimals and the regional separator.
QString fixedText(double value, int decimals);
/// `value` as "1,32 × 10⁻³" with `digits` significant digits (plain below 10⁴ and from
/// 10⁻² on).
QString scientificText(double value, int digits);

QString acidBaseErrorText(AcidBaseError error);
QString titrationErrorText(TitrationError error);
QString nernstErrorText(NernstError error);

/// The user's tables, read as the window opens.
std::vector<AcidPair> userAcidPairs();
std::vector<RedoxCouple> userRedoxCouples();
/// "acide / base (pKa)" for each pair, then "Autre couple…".
QStringList pairCaptions(const std::vector<AcidPair>& pairs);
/// "oxydant / réducteur (E°)" for each couple, then "Autre couple…".
QStringList coupleCaptions(const std::vector<RedoxCouple>& couples);
inline constexpr char kOtherCouple[] = "Autre couple…";

/// Names of the forms of an acid typed by hand, for `acidities` acidities: AH, A⁻ or
/// AH₂, AH⁻, A²⁻ or AH₃ … A³⁻.
std::vector<std::string> genericForms(std::size_t acidities);

/// Controls of a window's grid: a text box with its tooltip (the name a screen reader
/// says), a pick list, a caption, a button.
QLineEdit* makeBox(QWidget* parent, const char* name, const QString& toolTip);
QComboBox* makeList(QWidget* parent, const char* name, const QString& toolTip);
QLabel* makeCaption(QWidget* parent, const char* name, const QString& text, QWidget* buddy);
QPushButton* makeCommand(QWidget* parent, const char* name, const QString& text);
/// A label that shows a result: selectable with the mouse, wrapped, `lines` lines high,
/// described to a screen reader as `description`.
QLabel* makeResult(QWidget* parent, const char* name, int lines, const QString& description);

} // namespace velmora::equilibria
