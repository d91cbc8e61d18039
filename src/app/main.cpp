/*
 * The program's entry: Startup::Main runs everything, and its result is the exit code.
 */
#include "app/Startup.h"

int main(int argc, char *argv[])
{
  return Startup::Main(argc, argv);
}
