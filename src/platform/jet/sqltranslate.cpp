#include "sqltranslate.h"
