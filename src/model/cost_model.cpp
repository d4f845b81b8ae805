// Placeholder until the stages land.
#include "model/cost_model.h"

namespace pnx {

void RunCostModel(const CostInputs&, ModelState&, int, const ModelHooks&) {}
void DeriveBaseline(const CostInputs&, ModelState&, const ModelHooks&) {}

}  // namespace pnx
