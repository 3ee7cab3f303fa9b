// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "refdata/Record.h"
#include "refdata/RecordFile.h"
#include "toolkit/ToolWindow.h"

#include <QStringList>
#include <QVector>

#include <optional>
#include <span>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velmora::refdata
{

/// The design shared by the three record editors: browse the records of one file one at
/// a time, add one ("Nouveau" then "Ajouter"), change one ("Modifier" then "Ajouter"), or
/// delete one ("Modifier", empty a field, "Ajouter"). Every change is written at once.
class RecordEditorWindow : public toolkit::ToolWindow
{
    Q_OBJECT
public:
    struct Field
    {
        const char* textBox;
        const char* label;
        const char* caption;
        int top; ///< of the text box, twips
        int width; ///< of the text box, twips
    };
    struct Config
    {
        const toolkit::WindowName& window; ///< class name, screen code and menu entry
        const char* caption;
        const RecordLayout* layout;
        std::optional<int>* inUseFlag;
        int clientWidth, clientHeight;
        std::span<const Field> fields;
        int boxLeft, labelLeft;
        const char* numberCaption;
        int numberLeft;
        int buttonsTop;
    };

    /// Browsing the records, typing a new one ("Nouveau") or changing the shown one
    /// ("Modifier"); "Ajouter" stores what was typed according to the mode.
    enum class Mode { Browsing, New, Modify };

    explicit RecordEditorWindow(const Config& config, FileSystem& fileSystem = systemFileSystem());
    ~RecordEditorWindow() override;

    Mode mode() const { return m_mode; }
    std::uint64_t recordCount() const { return NbRec; }
    std::uint64_t currentRecord() const { return NumRec; }

protected:
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdBack_Click();
    void cmdFor_Click();
    void cmdNew_Click();
    void cmdModif_Click();
    void cmdAdd_Click();

    FileError storeNewRecord(const Record& record, const QStringList& typed);
    FileError changeShownRecord(const Record& record, const QStringList& typed);
    FileError deleteShownRecord();
    FileError Suppression_Donnee();
    void move(int step);
    void followFile();
    void followChangedFile(bool deleting, bool replaced = false);
    bool resolvePartialTail();
    void reportEmptyBoxes();
    void noteDroppedCharacters(const QString& dropped);
    void reportDroppedCharacters();
    void pasteInto(QLineEdit* box, const QString& pasted);
    bool readCurrent();
    void showRecord();
    void showCounter();
    void setBrowsing();
    void setTyping();
    void reportRefusal(const QString& what, const QString& title, FileError error);

    const Config& m_config;
    RecordFile m_file;
    Record m_buffer;
    std::uint64_t NbRec = 0;
    std::uint64_t NumRec = 0;
    // The file's length when the user last saw its count: an append expects it unchanged.
    std::uint64_t m_knownSize = 0;
    Mode m_mode = Mode::Browsing;
    // The boxes show record NumRec as stored (not text typed since, nor a deleted record).
    bool m_showsCurrent = false;
    QStringList m_shownTexts;
    // The file can be read but not written (or not even opened): browsing only.
    bool m_readOnly = false;
    // Characters taken out of the typing since the user was last told.
    QString m_droppedCharacters;

    QVector<QLineEdit*> m_boxes;
    QPushButton* cmdBack = nullptr;
    QPushButton* cmdFor = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdModif = nullptr;
    QLabel* lblNum = nullptr;
    QLabel* lblValnum = nullptr;
};

} // namespace velmora::refdata
