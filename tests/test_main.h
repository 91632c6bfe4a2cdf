#pragma once

#include <QObject>

// Runs a Qt Test class inside the program's own application object, so that tests see
// the same fonts and settings the panel does.
int runTests(QObject& tests, int argc, char** argv);

#define QUORVEL_TEST_MAIN(TestClass)                                                               \
    int main(int argc, char** argv) {                                                              \
        TestClass tests;                                                                           \
        return runTests(tests, argc, argv);                                                        \
    }
