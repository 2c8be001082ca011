#include "dcl/Dcl.h"
namespace dcl {
Result implode(ReadFn, WriteFn, char *, void *, unsigned, unsigned) { return BadData; }
}
