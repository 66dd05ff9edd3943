/*
 * Connects a text field with a scan button to a store callback, for one code or for the code of a
 * numbered piece. Typed edits and the first scanned code go out through the callback, and values
 * come back in through setValue(). The numbered input wraps the single one and adds the piece's
 * index to each stored code.
 */
#include "tovrik/presentation/components/create_items/id_inputs.h"

#include "tovrik/presentation/components/create_items/text_input_with_scanning_button.h"
#include "tovrik/presentation/utils/synced_text_controller.h"
#include "tovrik_ui/layout/layout_box.h"
#include "tovrik_ui/utils/text_span_view.h"

namespace tovrik {

using namespace tovrik_ui;

SingleIdInput::SingleIdInput(const IdInputValue &value, std::function<void(const QString &)> store, ScanCodes scan, QWidget *parent)
    : QWidget(parent), m_store(std::move(store))
{
    // The synced controller and the field both report an edit; storing the same text twice
    // changes nothing.
    m_synced = useSyncedTextController(this, value.value, [this](const QString &text) {
        if (m_store)
            m_store(text);
    });
    // Built after the synced controller because it takes that controller as its own.
    m_field = new TextInputWithScanningButton(
        {.accentColor = value.accentColor,
         .hint = value.hint,
         .onChanged = [this](const QString &text) {
             if (m_store)
                 m_store(text);
         },
         .onScan = [this, scan = std::move(scan)] {
             // Scanning may answer after this input is gone; the guarded pointer is then null and
             // the codes are dropped.
             if (scan)
                 scan([self = QPointer<const SingleIdInput>(this)](const QStringList &codes) {
                     if (self)
                         self->idsScanned(codes);
                 });
         },
         .controller = m_synced->controller()},
        this);
    Row{m_field}.attachTo(this);
}

void SingleIdInput::setValue(const IdInputValue &value)
{
    m_field->setAccentColor(value.accentColor);
    m_field->setHint(value.hint);
    m_synced->setValue(value.value);
}

void SingleIdInput::idsScanned(const QStringList &codes) const
{
    // For codes A and B only A is stored; an empty set leaves the entry as it was instead of
    // clearing it.
    if (!codes.isEmpty() && m_store)
        m_store(codes.first());
}

IndependentIdInput::IndependentIdInput(int piece, const IdInputValue &value, std::function<void(const QString &, int)> store, ScanCodes scan,
                                       QWidget *parent)
    : QWidget(parent), m_piece(piece)
{
    setObjectName(QStringLiteral("id_input_%1").arg(piece));
    // Pieces count from 1 but the store takes a list index from 0: piece 3 stores at index 2.
    m_input = new SingleIdInput(
        value,
        [store = std::move(store), index = piece - 1](const QString &code) {
            if (store)
                store(code, index);
        },
        std::move(scan));
    auto *number = TextSpanView::plain(QString::number(piece), [](const CustomColorScheme &s) { return s.textStyles.bold20Tertiary(); });
    number->setObjectName(QStringLiteral("pieceNumber"));
    number->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    Row{number, grow(m_input)}.spacing(12).attachTo(this);
}

void IndependentIdInput::setValue(const IdInputValue &value) { m_input->setValue(value); }

} // namespace tovrik
