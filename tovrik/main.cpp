// The application library's entry point: the engine loads "data/app.so" and calls it with the
// interfaces it offers (view, channels, error hooks). Nothing else is exported.

#include "engine/api/app_engine.h"
#include "tovrik/presentation/root_placeholder_page.h"

extern "C" __attribute__((visibility("default"))) int ordova_app_main(engine::AppEngine *engine)
{
    if (!engine)
        return 1;
    engine->view().setRoot(new tovrik::RootPlaceholderPage);
    return 0;
}
