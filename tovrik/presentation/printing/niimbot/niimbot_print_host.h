#pragma once

#include "tovrik/i18n/app_locale.h"

#include <QPointer>
#include <QString>

#include <memory>

class QWidget;

namespace tovrik {

// What the print sheet lends a run on the label printer: whether the sheet is still shown, its
// texts, and its flash bars. Nothing is shown once the sheet has gone.
class NiimbotPrintHost {
public:
    virtual ~NiimbotPrintHost() = default;

    virtual bool isMounted() const = 0;
    virtual TranslationsPtr translations() const = 0;
    virtual void showErrorFlashBar(const QString &message) = 0;
    virtual void showSuccessFlashBar(const QString &message) = 0;
};

using NiimbotPrintHostPtr = std::shared_ptr<NiimbotPrintHost>;

// The host over the print page's widget: shown while the widget exists, the texts of its tree,
// the flash bars on its window.
class NiimbotPrintWidgetHost final : public NiimbotPrintHost {
public:
    explicit NiimbotPrintWidgetHost(QWidget *page) : m_page(page) {}

    bool isMounted() const override { return !m_page.isNull(); }
    TranslationsPtr translations() const override;
    void showErrorFlashBar(const QString &message) override;
    void showSuccessFlashBar(const QString &message) override;

private:
    QPointer<QWidget> m_page;
};

} // namespace tovrik
