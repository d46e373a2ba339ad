#pragma once

namespace ck {

class TypeRegistry;
template <class T>
class TypeBuilder;

}  // namespace ck
