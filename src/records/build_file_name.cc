// Settings file names: a front part, the key and its value, a back part.
#include "records/qbtxrd2d.h"

namespace kirimine {

void QBTxrd2d::buildFileName(const Bytes& key, const Bytes& value) {
  keyValueName = key + value;
  loadName = parameterTexts[0] + key + value + parameterTexts[1];
}

}  // namespace kirimine
