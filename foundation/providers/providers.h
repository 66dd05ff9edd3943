#pragma once

// The provider container: everything a provider declaration or a consumer needs.
//
//   inline const StateProvider<QString> localeProvider("localeProvider", [](Ref &) { return QString("en"); });
//   inline const Provider<Translations> translationsProvider("translationsProvider", [](Ref &ref) {
//       return Translations::build(ref.watch(localeProvider));
//   });
//   inline const StreamFamilyProvider<Item, QString> watchItemProvider("watchItemProvider",
//       [](Ref &ref, const QString &id) { return ref.watch(itemsRepositoryProvider)->watchItem(id); });
//
//   ProviderContainer container({loggerProvider.overrideWithValue(logger)}, {observer});
//   ProviderSubscription s = container.listen(translationsProvider, [](const Translations &t) { ... });
//   container.notifier(localeProvider).setState("cs");   // s is called before this returns
//
// Declare providers as inline constants in headers (each after what it depends on).
#include "foundation/providers/async_value.h"
#include "foundation/providers/family.h"
#include "foundation/providers/future_provider.h"
#include "foundation/providers/notifier_provider.h"
#include "foundation/providers/provider.h"
#include "foundation/providers/provider_container.h"
#include "foundation/providers/state_provider.h"
#include "foundation/providers/stream_provider.h"
