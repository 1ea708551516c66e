#ifndef AXISDRAG_MODEL_MODEL_H
#define AXISDRAG_MODEL_MODEL_H

// The whole of the tests' own model, for a test that uses every part of it;
// the others include the parts they use.

#include "model/decision.h"
#include "model/facts.h"
#include "model/orbit.h"
#include "model/projection.h"
#include "model/report.h"
#include "model/vectors.h"

#endif
