// Writes where nothing is: an access violation that nothing handles.
namespace {
volatile int* gNowhere = nullptr;
}

int main() {
  *gNowhere = 1;
  return 0;
}
