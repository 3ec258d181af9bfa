// Filled by the loopback servers and helpers of the tests.
