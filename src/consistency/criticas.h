// The field critics the consistency rules call, gathered in one place.
#pragma once

#include "validation/address.h"
#include "validation/checkdigits.h"
#include "validation/establishment.h"
#include "validation/helpers.h"
#include "validation/identifiers.h"
#include "validation/responsible.h"
#include "validation/unionentities.h"
