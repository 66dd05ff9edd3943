/*
 * Lets a selection page be built only from a config with a colour scheme.
 */
#include "tovrik/presentation/dialogs/sheets/pages/selection/labels/label_selection_i.h"

#include <stdexcept>

namespace tovrik {

namespace {

const tovrik_ui::CustomColorScheme &schemeOf(const LabelSelectionConfig &config)
{
    if (!config.colorScheme)
        throw std::invalid_argument("LabelSelectionConfig needs a colour scheme");
    return *config.colorScheme;
}

} // namespace

// The base is initialised first, so it reads `config` before the move empties it.
LabelSelectionI::LabelSelectionI(LabelSelectionConfig config, bool canBack)
    : SheetPageI(schemeOf(config), canBack, config.onClose), m_config(std::move(config))
{
}

} // namespace tovrik
