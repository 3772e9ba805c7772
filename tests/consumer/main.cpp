/*
 * Prints 1/2 with a text, then its sum, product and quotient with 1/3.
 */
#include <iostream>

#include "fraction/fraction.h"

int main() {
  Fraction half(1, 2), third(1, 3);
  half.setText("half");
  std::cout << half << half + third << half * third << half / third;
  return 0;
}
