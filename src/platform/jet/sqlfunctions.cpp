#include "sqlfunctions.h"
