/*
 * Turns a plain text input into one with a scan button, at the first show that finds both a
 * container and a camera.
 */
#include "tovrik/presentation/components/create_items/text_input_with_scanning_button.h"

#include "scanner/frame_source.h"
#include "tovrik/presentation/components/scanner/camera_access_provider.h"
#include "tovrik/presentation/icons/screen_icons.h"
#include "tovrik_ui/screen/provider_scope.h"

namespace tovrik {

using namespace tovrik_ui;

TextInputWithScanningButton::TextInputWithScanningButton(Options options, QWidget *parent)
    : CTextInput({.hint = std::move(options.hint),
                  .controller = options.controller,
                  .onChanged = std::move(options.onChanged),
                  .keyboardType = CKeyboardType::text,
                  .size = CTextInputSize::medium},
                 parent),
      m_accent(options.accentColor), m_onScan(std::move(options.onScan))
{
}

void TextInputWithScanningButton::showEvent(QShowEvent *event)
{
    CTextInput::showEvent(event);
    foundation::ProviderContainer *container = m_cameraAsked || !m_onScan ? nullptr : ProviderScope::containerOf(this);
    if (!container)
        return;
    // Set only once a container was found: a show without one leaves the question open for the
    // next, while any answer, even "no camera", is final.
    m_cameraAsked = true;
    const std::shared_ptr<const scanner::CameraAccess> cameras = container->read(cameraAccessProvider);
    if (!cameras || !cameras->hasCamera())
        return;
    // Starting from a copy of the current options keeps the hint, controller and edit callback;
    // only the suffix changes.
    CTextInputOptions withScan = options();
    withScan.suffixIcon = screen_icons::scan;
    withScan.onSuffixIconTap = m_onScan;
    setOptions(std::move(withScan));
}

} // namespace tovrik
