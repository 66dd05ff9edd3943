#pragma once

#include "tovrik_ui/texts/ui_text.h"
#include "tovrik_ui/theme/c_accent_color.h"

#include <QStringList>
#include <QWidget>

#include <functional>

namespace tovrik {

class SyncedTextController;
class TextInputWithScanningButton;

// Opens scanning of one code; the callback takes the codes scanned (the first one counts).
using ScanCodes = std::function<void(std::function<void(const QStringList &codes)>)>;

// What a code input shows: the entered code (the empty text for none), the hint (the generated
// code) and the form's accent.
struct IdInputValue {
    QString value;
    tovrik_ui::UiText hint;
    tovrik_ui::CAccentColor accentColor = tovrik_ui::CAccentColor::primary;
};

// The one code of an item (or of all pieces sharing it): a synced code field storing each edit
// and the first scanned code through `store`.
class SingleIdInput : public QWidget {
    Q_OBJECT
public:
    SingleIdInput(const IdInputValue &value, std::function<void(const QString &)> store, ScanCodes scan, QWidget *parent = nullptr);

    void setValue(const IdInputValue &value);
    TextInputWithScanningButton *field() const { return m_field; }
    SyncedTextController *synced() const { return m_synced; }
    // What the scan action hands to scanning: stores the first code of a non-empty set.
    void idsScanned(const QStringList &codes) const;

private:
    std::function<void(const QString &)> m_store;
    SyncedTextController *m_synced;
    TextInputWithScanningButton *m_field;
};

// The code of piece n (1-based): the number, then a synced code field; named "id_input_<n>".
class IndependentIdInput : public QWidget {
    Q_OBJECT
public:
    IndependentIdInput(int piece, const IdInputValue &value, std::function<void(const QString &code, int index)> store, ScanCodes scan,
                       QWidget *parent = nullptr);

    int piece() const { return m_piece; }
    void setValue(const IdInputValue &value);
    TextInputWithScanningButton *field() const { return m_input->field(); }
    SyncedTextController *synced() const { return m_input->synced(); }
    void idsScanned(const QStringList &codes) const { m_input->idsScanned(codes); }

private:
    int m_piece;
    SingleIdInput *m_input;
};

} // namespace tovrik
