// The SOAP envelope's Header and Fault records. soapcpp2 turns this empty declaration into the
// global envelope code that the namespaced binding of sarvolt.h leaves out.
