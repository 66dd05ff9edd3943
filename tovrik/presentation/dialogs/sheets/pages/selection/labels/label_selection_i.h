#pragma once

#include "tovrik/presentation/dialogs/sheets/models/label_selection_config.h"
#include "tovrik/presentation/dialogs/sheets/sheet_page_i.h"

namespace tovrik {

// The base of the three pages of a labels selection (the tree, its search, the chosen labels): a
// sheet page that also holds the selection's config. Its colour scheme and close callback are
// the config's.
class LabelSelectionI : public SheetPageI {
public:
    LabelSelectionI(LabelSelectionConfig config, bool canBack);

    const LabelSelectionConfig &config() const { return m_config; }

private:
    LabelSelectionConfig m_config;
};

} // namespace tovrik
