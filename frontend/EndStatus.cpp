#include "EndStatus.h"

#include "spcc/ListControls.h"
#include "spcc/StdCtrls.h"

TForm4* Form4 = nullptr;

void EndStatusInit() {
  using spcc::ClassOf;
  spcc::RegisterClasses({ClassOf<TForm4>(), ClassOf<spcc::TListBox>(), ClassOf<spcc::TButton>()});
}
