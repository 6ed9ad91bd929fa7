/*
 * Gives both model bases a field list with an empty body.
 */
#include "data/BaseModel.h"

#include "data/ModelFields.h"

namespace quv {

QUV_MODEL_FIELDS(BaseModel) {}
QUV_MODEL_FIELDS(TableRow) {}

}  // namespace quv
