#include "tovrik/domain/errors/error_message.h"
