// SPDX-License-Identifier: GPL-3.0-or-later
#include "refdata/ui/RecordEditorWindow.h"

#include "refdata/ui/RecordText.h"
#include "toolkit/Controls.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Text.h"
#include "toolkit/Twips.h"
#include "toolkit/modVelmora.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace velmora::refdata
{

namespace
{

using toolkit::fromUtf8;

QString recordsText(std::uint64_t n)
{
    return n == 0 ? QStringLiteral("aucune fiche")
        : n == 1  ? QStringLiteral("1 fiche")
                  : QStringLiteral("%1 fiches").arg(n);
}

QString byteCount(std::uint64_t n)
{
    return n == 1 ? QStringLiteral("1 octet") : QStringLiteral("%1 octets").arg(n);
}

// « a », « b » et « c »
QString quotedList(const QStringList& items)
{
    QStringList quoted;
    for (const QString& item : items)
        quoted << QStringLiteral("« %1 »").arg(item);
    if (quoted.size() < 2)
        return quoted.join(QString());
    const QString last = quoted.takeLast();
    return quoted.join(QStringLiteral(", ")) + QStringLiteral(" et ") + last;
}

constexpr int kBoxHeight = 375;
// Offset of a field label below the top of its text box.
constexpr int kLabelDrop = 120;
constexpr int kCounterTop = 240;
constexpr int kCounterLeft = 3960;

// The buttons' row; each editor places it at its own height.
// clang-format off
constexpr toolkit::ControlRow kButtons[] = {
    { "cmdBack",  "<<",       { 240,  0, 855,  495 }, toolkit::kCaptionBold },
    { "cmdFor",   ">>",       { 1200, 0, 855,  495 }, toolkit::kCaptionBold },
    { "cmdNew",   "Nouveau",  { 2160, 0, 1215, 495 }, toolkit::kCaptionBold },
    { "cmdAdd",   "Ajouter",  { 3480, 0, 1215, 495 }, toolkit::kCaptionBold },
    { "cmdModif", "Modifier", { 4800, 0, 1215, 495 }, toolkit::kCaptionBold },
};
// clang-format on

std::string toUtf8(const QString& text)
{
    return text.toStdString();
}

// A field shown for changing, without the padding that fills it to its width, so that
// the user can type at its end; a field of spaces only keeps one, which stores the same.
QString withoutPadding(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1) == QLatin1Char(' '))
        --end;
    if (end == 0 && !text.isEmpty())
        return QStringLiteral(" ");
    return text.left(end);
}

} // namespace

RecordEditorWindow::RecordEditorWindow(const Config& config, FileSystem& fileSystem)
    : ToolWindow(config.window)
    , m_config(config)
    , m_file(*config.layout, recordFilePath(*config.layout), fileSystem)
    , m_buffer(*config.layout)
{
    setWindowTitle(fromUtf8(m_config.caption));
    setClientSizeTwips(m_config.clientWidth, m_config.clientHeight);

    for (std::size_t i = 0; i < m_config.fields.size(); ++i) {
        const Field& field = m_config.fields[i];
        QLabel* label
            = toolkit::makeLabel(this, QString::fromLatin1(field.label), fromUtf8(field.caption),
                { m_config.labelLeft, field.top + kLabelDrop }, toolkit::kCaptionRegular);
        auto* box = new QLineEdit(this);
        // The field's caption names its box for a screen reader.
        label->setBuddy(box);
        QString name = label->text();
        box->setAccessibleName(name.remove(QLatin1Char(':')).trimmed());
        box->setObjectName(QString::fromLatin1(field.textBox));
        box->setGeometry(
            toolkit::twipsRect({ m_config.boxLeft, field.top, field.width, kBoxHeight }));
        box->setMaxLength(int(m_config.layout->fields[i].width));
        auto* validator = new RecordTextValidator(box);
        validator->onDropped = [this](const QString& dropped) { noteDroppedCharacters(dropped); };
        box->setValidator(validator);
        box->installEventFilter(this);
        box->setEnabled(false);
        m_boxes.append(box);
    }
    lblNum = toolkit::makeLabel(this, QStringLiteral("lblNum"), fromUtf8(m_config.numberCaption),
        { m_config.numberLeft, kCounterTop }, toolkit::kCaptionRegular);
    lblValnum = toolkit::makeLabel(
        this, { "lblValnum", "0/0", { kCounterLeft, kCounterTop }, toolkit::kCaptionRegular });

    QPushButton* buttons[std::size(kButtons)] = {};
    for (std::size_t i = 0; i < std::size(kButtons); ++i) {
        toolkit::ControlRow button = kButtons[i];
        button.rect.top = m_config.buttonsTop;
        buttons[i] = toolkit::makeButton(this, button);
    }
    cmdBack = buttons[0];
    cmdFor = buttons[1];
    cmdNew = buttons[2];
    cmdAdd = buttons[3];
    cmdModif = buttons[4];
    setDefaultButton(cmdNew);
    connect(cmdBack, &QPushButton::clicked, this, &RecordEditorWindow::cmdBack_Click);
    connect(cmdFor, &QPushButton::clicked, this, &RecordEditorWindow::cmdFor_Click);
    connect(cmdNew, &QPushButton::clicked, this, &RecordEditorWindow::cmdNew_Click);
    connect(cmdModif, &QPushButton::clicked, this, &RecordEditorWindow::cmdModif_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &RecordEditorWindow::cmdAdd_Click);

    // Load: claim the file, grey our menu entry, then start on the last record.
    *m_config.inUseFlag = 1;
    m_mode = Mode::Browsing;
    modVelmora::setMenuEnabled(QString::fromLatin1(m_config.window.menuEntry), false);
    const FileError opened = m_file.open();
    followFile();
    NumRec = NbRec;
    if (NumRec != 0 && readCurrent())
        showRecord();
    const FileError writable = opened == FileError::None ? m_file.checkWritable() : opened;
    m_readOnly = writable != FileError::None;
    setBrowsing();
    showCounter();
    if (m_readOnly) {
        // Said once the window is on screen, so that the user sees what it is about.
        const QString name = shownPath(m_file.path());
        const QString text = opened == FileError::None
            ? QStringLiteral("Le fichier %1 ne peut pas être modifié : %2.\nLes fiches peuvent "
                             "être consultées, mais ni ajoutées, ni modifiées, ni supprimées.")
                  .arg(name, fileFailureReason(m_file, writable))
            : QStringLiteral("Le fichier %1 ne peut pas être ouvert : %2.\nAucune fiche ne peut "
                             "être consultée ni enregistrée.")
                  .arg(name, fileFailureReason(m_file, opened));
        QTimer::singleShot(0, this, [this, text] {
            toolkit::MsgBox(this, text, toolkit::kStyleOkInformation, windowTitle());
        });
    } else if (m_file.tailSize() != 0) {
        // Asked once the window is on screen; until it is answered nothing is written.
        QTimer::singleShot(0, this, [this] { resolvePartialTail(); });
    }
}

RecordEditorWindow::~RecordEditorWindow() = default;

void RecordEditorWindow::Form_Unload()
{
    modVelmora::setMenuEnabled(QString::fromLatin1(m_config.window.menuEntry), true);
    ToolWindow::Form_Unload();
    *m_config.inUseFlag = 0;
    m_file.close();
}

bool RecordEditorWindow::readCurrent()
{
    if (NumRec < 1 || NumRec > NbRec)
        return false;
    return m_file.read(NumRec, m_buffer) == FileError::None;
}

void RecordEditorWindow::showRecord()
{
    m_shownTexts.clear();
    for (qsizetype i = 0; i < m_boxes.size(); ++i) {
        const QString text = textFromRecordBytes(m_buffer.fieldBytes(std::size_t(i)));
        setRecordText(m_boxes[i], text);
        // Show the start of the text, not the padding at its end.
        m_boxes[i]->setCursorPosition(0);
        m_shownTexts << text;
    }
    m_showsCurrent = true;
}

void RecordEditorWindow::showCounter()
{
    lblValnum->setText(QString::number(NumRec) + QLatin1Char('/') + QString::number(NbRec));
    lblValnum->adjustSize();
}

void RecordEditorWindow::setBrowsing()
{
    // With no record there is nothing to move to or change.
    const bool any = NbRec > 0;
    cmdBack->setEnabled(any);
    cmdFor->setEnabled(any);
    cmdNew->setEnabled(!m_readOnly);
    cmdModif->setEnabled(any && !m_readOnly);
    cmdAdd->setEnabled(false);
    for (QLineEdit* box : std::as_const(m_boxes))
        box->setEnabled(false);
    m_mode = Mode::Browsing;
}

void RecordEditorWindow::setTyping()
{
    cmdNew->setEnabled(false);
    cmdModif->setEnabled(false);
    cmdAdd->setEnabled(true);
    for (QLineEdit* box : std::as_const(m_boxes))
        box->setEnabled(true);
    m_boxes.front()->setFocus();
}

void RecordEditorWindow::followFile()
{
    // Another program may have added or removed records since the count was taken.
    NbRec = m_file.count();
    m_knownSize = m_file.size();
}

void RecordEditorWindow::move(int step)
{
    // Another program saved a new file over ours: browse that one, as the user expects.
    const bool replaced = m_file.isReplaced() && m_file.reopen() == FileError::None;
    followFile();
    if (replaced) {
        QTimer::singleShot(0, this, [this] {
            toolkit::MsgBox(this,
                QStringLiteral("Le fichier %1 a été remplacé par un autre programme : le "
                               "gestionnaire l'a rouvert et le montre tel qu'il est maintenant "
                               "(%2).")
                    .arg(shownPath(m_file.path()), recordsText(NbRec)),
                toolkit::kStyleOkInformation,
                QStringLiteral("Fichier remplacé par un autre programme"));
        });
    }
    setBrowsing();
    if (NbRec == 0) {
        NumRec = 0;
        for (QLineEdit* box : std::as_const(m_boxes))
            box->clear();
        m_shownTexts.clear();
        m_showsCurrent = false;
        showCounter();
        return;
    }
    // From a number the file no longer reaches, "<<" goes to its last record.
    if (step < 0)
        NumRec = NumRec <= 1 ? NbRec : std::min(NumRec - 1, NbRec);
    else
        NumRec = NumRec >= NbRec ? 1 : NumRec + 1;
    if (readCurrent()) {
        showRecord();
    } else {
        // The record is no longer in the file: show nothing rather than the previous
        // record under this number, where "Modifier" would store it.
        for (QLineEdit* box : std::as_const(m_boxes))
            box->clear();
        m_shownTexts.clear();
        m_showsCurrent = false;
    }
    showCounter();
}

void RecordEditorWindow::cmdBack_Click()
{
    move(-1);
}

void RecordEditorWindow::cmdFor_Click()
{
    move(+1);
}

void RecordEditorWindow::cmdNew_Click()
{
    setTyping();
    for (QLineEdit* box : std::as_const(m_boxes))
        box->clear();
    m_showsCurrent = false;
    m_mode = Mode::New;
}

void RecordEditorWindow::cmdModif_Click()
{
    if (NbRec == 0)
        return;
    // Change what the user will see stored: after a deletion, or a new record that was not
    // stored, the boxes hold other text than record NumRec.
    if (!m_showsCurrent && readCurrent())
        showRecord();
    if (!m_showsCurrent)
        return;
    setTyping();
    m_shownTexts.clear();
    for (QLineEdit* box : std::as_const(m_boxes)) {
        setRecordText(box, withoutPadding(box->text()));
        m_shownTexts << box->text();
    }
    m_mode = Mode::Modify;
}

void RecordEditorWindow::cmdAdd_Click()
{
    if (m_mode == Mode::Browsing) {
        setBrowsing();
        return;
    }
    QStringList typed;
    bool allFilled = true;
    for (QLineEdit* box : std::as_const(m_boxes)) {
        typed << box->text();
        allFilled = allFilled && !box->text().isEmpty();
    }
    // A new record with an empty field is not stored: the user is told which, and goes on
    // typing. In "Modifier", an emptied field deletes the shown record.
    if (m_mode == Mode::New && !allFilled) {
        reportEmptyBoxes();
        return;
    }
    const bool deleting = m_mode == Mode::Modify && !allFilled;

    // Another program saved a new file over ours (a new file renamed over the old one):
    // nothing is written to the old one, nobody would see it again.
    if (m_file.isReplaced()) {
        if (m_file.reopen() == FileError::None) {
            followChangedFile(deleting, true);
            return;
        }
    }
    // Nothing is written while the file ends with part of a record, until the user says
    // what becomes of it.
    if (m_file.tailSize() != 0 && !resolvePartialTail())
        return;

    Record record(*m_config.layout);
    for (qsizetype i = 0; i < m_boxes.size(); ++i) {
        // A field the user did not touch is written back as it was read, byte for byte
        // (its leading blanks included).
        if (m_mode == Mode::Modify && i < m_shownTexts.size() && typed[i] == m_shownTexts[i]) {
            record.setFieldBytes(std::size_t(i), m_buffer.fieldBytes(std::size_t(i)));
            continue;
        }
        const std::string utf8 = toUtf8(typed[i]);
        if (!record.setField(std::size_t(i), trimSpaces(utf8)))
            return; // the boxes refuse such characters; keep the typing if one got through
    }

    FileError result = FileError::None;
    if (m_mode == Mode::New)
        result = storeNewRecord(record, typed);
    else if (NumRec >= 1 && NumRec <= NbRec)
        result = deleting ? deleteShownRecord() : changeShownRecord(record, typed);
    // When the file refused the change, the typing stays so that the user can try again.
    if (result != FileError::None)
        return;
    setBrowsing();
}

void RecordEditorWindow::reportEmptyBoxes()
{
    QStringList empty;
    QLineEdit* first = nullptr;
    for (QLineEdit* box : std::as_const(m_boxes)) {
        if (!box->text().isEmpty())
            continue;
        empty << box->accessibleName();
        if (!first)
            first = box;
    }
    const QString text = empty.size() == 1
        ? QStringLiteral("La fiche n'a pas été ajoutée : la case %1 est vide.\nRemplissez-la, "
                         "puis cliquez de nouveau sur « Ajouter ».")
              .arg(quotedList(empty))
        : QStringLiteral("La fiche n'a pas été ajoutée : les cases %1 sont vides.\n"
                         "Remplissez-les, puis cliquez de nouveau sur « Ajouter ».")
              .arg(quotedList(empty));
    toolkit::MsgBox(
        this, text, toolkit::kStyleOkInformation, QStringLiteral("Enregistrement impossible"));
    if (first)
        first->setFocus();
}

bool RecordEditorWindow::resolvePartialTail()
{
    const std::uint64_t length = m_config.layout->recordLength;
    const std::uint64_t size = m_file.size();
    const std::uint64_t tail = size % length;
    if (tail == 0)
        return true;
    const QString name = shownPath(m_file.path());
    const QString text
        = QStringLiteral("Le fichier %1 se termine par une fiche incomplète : %2 sur les %3 "
                         "d'une fiche. Tant qu'elle reste ainsi, aucune fiche n'est ajoutée, "
                         "modifiée ni supprimée.\nOui : la compléter par des blancs et la garder "
                         "comme fiche %4.\nNon : la déplacer telle quelle dans le fichier %5.\n"
                         "Annuler : ne rien changer pour l'instant.")
              .arg(name, byteCount(tail), QString::number(length),
                  QString::number(size / length + 1), shownPath(m_file.tailAsidePath()));
    const int answer = toolkit::MsgBox(
        this, text, toolkit::kStyleYesNoCancelQuestion, QStringLiteral("Fiche incomplète"));
    if (answer != toolkit::kAnswerYes && answer != toolkit::kAnswerNo)
        return false;
    std::string aside;
    const FileError result = answer == toolkit::kAnswerYes ? m_file.completeTail(size)
                                                           : m_file.moveTailAside(size, aside);
    if (result != FileError::None) {
        toolkit::MsgBox(this,
            QStringLiteral("La fiche incomplète du fichier %1 n'a été ni complétée ni déplacée "
                           ": %2.\nLe fichier est resté tel qu'il était.")
                .arg(name, fileFailureReason(m_file, result)),
            toolkit::kStyleOkInformation, QStringLiteral("Fiche incomplète"));
        return false;
    }
    followFile();
    showCounter();
    return true;
}

void RecordEditorWindow::noteDroppedCharacters(const QString& dropped)
{
    // Told once the box has taken the rest, in one message for one paste.
    const bool pending = !m_droppedCharacters.isEmpty();
    m_droppedCharacters += dropped;
    if (!pending)
        QTimer::singleShot(0, this, &RecordEditorWindow::reportDroppedCharacters);
}

bool RecordEditorWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste) && box->isEnabled()
        && m_boxes.contains(box)) {
        pasteInto(box, QGuiApplication::clipboard()->text());
        return true;
    }
    if (box && event->type() == QEvent::Drop && m_boxes.contains(box) && box->isEnabled()
        && !box->isReadOnly()) {
        // A text dragged in from elsewhere enters like a pasted one, where it is let go; a
        // move within the box stays the box's own.
        auto* drop = static_cast<QDropEvent*>(event);
        if (drop->source() != box && drop->mimeData() && drop->mimeData()->hasText()) {
            box->deselect();
            box->setCursorPosition(box->cursorPositionAt(drop->position().toPoint()));
            pasteInto(box, drop->mimeData()->text());
            drop->acceptProposedAction();
            return true;
        }
    }
    if (box && event->type() == QEvent::ContextMenu && m_boxes.contains(box)) {
        // The box's own menu, whose "Coller" pastes the same way as the keys do.
        QMenu* menu = box->createStandardContextMenu();
        menu->setAttribute(Qt::WA_DeleteOnClose);
        const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
        for (QAction* action : menu->actions()) {
            if (action->text().section(QLatin1Char('\t'), 0, 0) != paste)
                continue;
            disconnect(action, &QAction::triggered, nullptr, nullptr);
            connect(action, &QAction::triggered, this,
                [this, box] { pasteInto(box, QGuiApplication::clipboard()->text()); });
        }
        menu->popup(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    return ToolWindow::eventFilter(watched, event);
}

void RecordEditorWindow::pasteInto(QLineEdit* box, const QString& pasted)
{
    QString dropped;
    QString text = storablePart(withoutControlCharacters(pasted), &dropped);
    if (!dropped.isEmpty())
        noteDroppedCharacters(dropped);
    // The box takes no more than its field holds. Blanks around a longer text are dropped
    // before it is cut, as storing would drop them, so that they do not take the place of
    // its last characters.
    const qsizetype room = box->maxLength() - box->text().size() + box->selectedText().size();
    if (text.size() > room)
        text = text.trimmed();
    box->insert(text);
}

void RecordEditorWindow::reportDroppedCharacters()
{
    QStringList characters;
    for (qsizetype i = 0; i < m_droppedCharacters.size(); ++i) {
        const qsizetype units = m_droppedCharacters.at(i).isHighSurrogate() ? 2 : 1;
        const QString character = m_droppedCharacters.mid(i, units);
        i += units - 1;
        if (!characters.contains(character))
            characters << character;
    }
    m_droppedCharacters.clear();
    if (characters.isEmpty())
        return;
    const QString name = shownPath(m_file.path());
    const QString text = characters.size() == 1
        ? QStringLiteral("Le caractère %1 ne peut pas être enregistré dans le fichier %2 : il "
                         "a été retiré, et le reste du texte est gardé.")
              .arg(quotedList(characters), name)
        : QStringLiteral("Les caractères %1 ne peuvent pas être enregistrés dans le fichier "
                         "%2 : ils ont été retirés, et le reste du texte est gardé.")
              .arg(quotedList(characters), name);
    toolkit::MsgBox(
        this, text, toolkit::kStyleOkInformation, QStringLiteral("Caractère non enregistrable"));
}

FileError RecordEditorWindow::storeNewRecord(const Record& record, const QStringList& typed)
{
    // Appended only to the file whose count the user sees: a record another program added
    // meanwhile, even in part, is not written over.
    const FileError result = m_file.write(NbRec + 1, record, Expected { m_knownSize, {} });
    if (result == FileError::Changed) {
        followChangedFile(false);
        return result;
    }
    if (result != FileError::None) {
        reportRefusal(QStringLiteral("La fiche n'a pas été ajoutée au fichier %1"),
            QStringLiteral("Enregistrement impossible"), result);
        return result;
    }
    followFile();
    NumRec = NbRec;
    m_buffer = record;
    // The boxes hold the new record as typed; "Modifier" starts from that.
    m_shownTexts = typed;
    m_showsCurrent = true;
    showCounter();
    return FileError::None;
}

FileError RecordEditorWindow::changeShownRecord(const Record& record, const QStringList& typed)
{
    // A record the user left as it was is not written again.
    if (typed == m_shownTexts)
        return FileError::None;
    // Written only over the record the user saw, still at its place.
    const FileError result = m_file.write(NumRec, record, Expected { {}, m_buffer.bytes() });
    if (result == FileError::Changed) {
        followChangedFile(false);
        return result;
    }
    if (result != FileError::None) {
        reportRefusal(QStringLiteral("La fiche n'a pas été modifiée dans le fichier %1"),
            QStringLiteral("Enregistrement impossible"), result);
        return result;
    }
    m_buffer = record;
    m_shownTexts = typed;
    followFile();
    showCounter();
    return FileError::None;
}

FileError RecordEditorWindow::deleteShownRecord()
{
    const FileError result = Suppression_Donnee();
    if (result == FileError::Changed) {
        followChangedFile(true);
        return result;
    }
    if (result != FileError::None) {
        reportRefusal(QStringLiteral("La fiche n'a pas été supprimée du fichier %1"),
            QStringLiteral("Suppression impossible"), result);
        return result;
    }
    // The boxes show the record the counter names, not the one that is gone.
    if (NumRec != 0 && readCurrent()) {
        showRecord();
    } else {
        for (QLineEdit* box : std::as_const(m_boxes))
            box->clear();
        m_shownTexts.clear();
        m_showsCurrent = false;
    }
    showCounter();
    return FileError::None;
}

void RecordEditorWindow::reportRefusal(const QString& what, const QString& title, FileError error)
{
    // Nothing was stored and the file is as it was: say why, and keep the typing for
    // another try once the cause is mended.
    const QString name = shownPath(m_file.path());
    const QString text = what.arg(name) + QStringLiteral(" : ") + fileFailureReason(m_file, error)
        + QStringLiteral(".\nLe fichier est resté tel qu'il était ; votre saisie est conservée.");
    toolkit::MsgBox(this, text, toolkit::kStyleOkInformation, title);
}

FileError RecordEditorWindow::Suppression_Donnee()
{
    // Only the record the user saw, still at its place, is deleted.
    const FileError result = m_file.remove(NumRec, Expected { {}, m_buffer.bytes() });
    if (result != FileError::None)
        return result;
    followFile();
    NumRec = NbRec > 0 ? 1 : 0;
    return FileError::None;
}

void RecordEditorWindow::followChangedFile(bool deleting, bool replaced)
{
    // Nothing was written. Show the file as it is now, keep the typing, and let the next
    // "Ajouter" act on what the user then sees.
    followFile();
    const QString what = deleting ? QStringLiteral("supprimée")
        : m_mode == Mode::New     ? QStringLiteral("ajoutée")
                                  : QStringLiteral("modifiée");
    QString next;
    const std::uint64_t at = m_mode == Mode::Modify ? m_file.find(m_buffer.bytes()) : 0;
    if (m_mode == Mode::Modify && at != 0) {
        NumRec = at;
        next = (deleting ? QStringLiteral("La fiche à supprimer est maintenant la fiche %1 ; "
                                          "« Ajouter » la supprime.")
                         : QStringLiteral("La fiche que vous modifiez est maintenant la fiche "
                                          "%1 ; « Ajouter » y enregistre votre saisie."))
                   .arg(at);
    } else if (m_mode == Mode::Modify && deleting) {
        NumRec = std::min(std::max<std::uint64_t>(NumRec, 1), NbRec);
        next = QStringLiteral("La fiche à supprimer n'est plus dans le fichier telle qu'elle "
                              "était affichée : rien n'a été supprimé.");
        if (NumRec != 0 && readCurrent())
            showRecord();
        setBrowsing();
    } else if (m_mode == Mode::Modify) {
        // The record itself was changed or removed: the typing can still be kept as a
        // record of its own.
        NumRec = std::min(NumRec, NbRec);
        m_mode = Mode::New;
        m_showsCurrent = false;
        next = QStringLiteral("La fiche que vous modifiiez a été changée ou supprimée par "
                              "l'autre programme ; « Ajouter » enregistre votre saisie comme "
                              "une nouvelle fiche, à la fin du fichier.");
    } else {
        NumRec = std::min(NumRec, NbRec);
        next = QStringLiteral("« Ajouter » l'ajoute à la fin du fichier tel qu'il est "
                              "maintenant.");
    }
    showCounter();
    const QString lead = replaced
        ? QStringLiteral("Le fichier %1 a été remplacé par un autre programme depuis son "
                         "affichage : le gestionnaire l'a rouvert ; la fiche n'a pas été %2, et "
                         "rien n'a été écrit.\n")
        : QStringLiteral("Le fichier %1 a été modifié par un autre programme depuis son "
                         "affichage : la fiche n'a pas été %2, et rien n'a été écrit.\n");
    const QString text = lead.arg(shownPath(m_file.path()), what)
        + QStringLiteral("Le gestionnaire montre maintenant le fichier tel qu'il est (%1)%2.\n")
              .arg(recordsText(NbRec),
                  deleting ? QString() : QStringLiteral(" ; votre saisie est conservée"))
        + next;
    toolkit::MsgBox(this, text, toolkit::kStyleOkInformation,
        replaced ? QStringLiteral("Fichier remplacé par un autre programme")
                 : QStringLiteral("Fichier modifié par un autre programme"));
}

} // namespace velmora::refdata
