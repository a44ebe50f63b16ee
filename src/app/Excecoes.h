#pragma once

// The error classes the one error handler tells apart live with the data
// layer, the lowest place that raises them.
#include "db/Excecoes.h"
