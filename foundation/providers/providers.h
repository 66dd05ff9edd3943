#pragma once

// The provider container: everything a provider declaration or a consumer needs.
//
// A header declares its providers; one source file of its layer defines them, so the recipes and
// the implementation headers they need are compiled once:
//   extern const StateProvider<QString> localeProvider;                          // locale.h
//   const StateProvider<QString> localeProvider("localeProvider", [](Ref &) { return QString("en"); });
//   const Provider<Translations> translationsProvider("translationsProvider", [](Ref &ref) {
//       return Translations::build(ref.watch(localeProvider));
//   }, {.dependencies = {localeProvider}});
//   const StreamFamilyProvider<Item, QString> watchItemProvider("watchItemProvider",
//       [](Ref &ref, const QString &id) { return ref.watch(itemsRepositoryProvider)->watchItem(id); });
//
//   ProviderContainer container({loggerProvider.overrideWithValue(logger)}, {observer});
//   ProviderSubscription s = container.listen(translationsProvider, [](const Translations &t) { ... });
//   container.notifier(localeProvider).setState("cs");   // s is called before this returns
//
// Dependencies are named by address and read later, so a provider may name one defined in another
// source file.
#include "foundation/providers/async_value.h"
#include "foundation/providers/family.h"
#include "foundation/providers/future_provider.h"
#include "foundation/providers/notifier_provider.h"
#include "foundation/providers/provider.h"
#include "foundation/providers/provider_container.h"
#include "foundation/providers/state_provider.h"
#include "foundation/providers/stream_provider.h"
