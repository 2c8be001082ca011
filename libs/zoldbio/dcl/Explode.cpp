#include "dcl/Dcl.h"
namespace dcl {
Result explode(ReadFn, WriteFn, char *, void *) { return BadData; }
}
