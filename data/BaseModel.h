#pragma once
// The two model bases: BaseModel for reply, business and many parameter
// models, TableRow for rows that exist only for a table. Neither declares
// a field of its own.
#include "data/Model.h"

namespace quv {

class BaseModel : public Model {
    QUV_MODEL(BaseModel, Model)
};

class TableRow : public Model {
    QUV_MODEL(TableRow, Model)
};

}  // namespace quv
