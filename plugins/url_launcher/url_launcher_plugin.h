#pragma once

#include "engine/engine_c.h"

// Opening addresses in the desktop's own applications: web pages (http, https) and e-mails
// (mailto) only; any other scheme (file:, javascript:, custom handlers) is refused, so a text
// from outside cannot start programs or open local files. Channel "ordova/url_launcher":
// canLaunch {url} answers whether the address would be opened; launch {url} opens it and answers
// whether that worked (false for a refused address).
extern "C" void UrlLauncherPluginRegisterWithRegistrar(OrdovaPluginRegistrarRef registrar);
